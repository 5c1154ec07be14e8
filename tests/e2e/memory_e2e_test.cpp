// The memory game played in the real app from the menu to recorded wins: a player who remembers
// every card it has seen turns cards with real taps and reads each picture from the dump once
// the card has flipped, as the screen shows it. The first three decks are played, in the order the
// catalogue hands them out.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "content/memory/memory_decks.h"
#include "engine/core/assets.h"
#include "shell/catalogue.h"
#include "tests/e2e/automation_client.h"
#include "tests/e2e/memory_player.h"
#include "tests/engine/temp_folder.h"

namespace tb::e2e {
namespace {

using nlohmann::json;

void ExpectRecorded(const json& d, int relaxWins) {
  const json& texts = d["prefs"]["texts"];
  ASSERT_TRUE(texts.contains("Memory")) << d["prefs"].dump();
  const json counts = SavedCounts(d, "Memory");
  EXPECT_EQ(counts.value("relaxCount", -1), relaxWins);
  EXPECT_EQ(counts.value("hardCount", -1), 0);
  EXPECT_EQ(d["prefs"]["ints"].value("playCount", 0), relaxWins);
}

TEST(MemoryE2E, EveryVariantFromTheMenuToRecordedWinsThroughRealTaps) {
  TempFolder prefs;
  AutomationClient app(prefs.Path(), /*seed=*/7);
  ASSERT_TRUE(app.Running());
  app.Must("tap-on StoryIntroStart");
  app.Must("frames 2");

  // The first three decks, in the order the catalogue hands them out, with their pairs from the
  // deck files (template b plays the folder's file b).
  const std::vector<std::string> names =
      LoadCatalogue(ContentPath("catalogue"))[static_cast<size_t>(GameType::Memory)]->name;
  const std::vector<MemoryDeck> decks = LoadMemoryDecks(MemoryDecksFolder());
  ASSERT_GE(names.size(), 3u);
  ASSERT_GE(decks.size(), 3u);
  struct Variant {
    std::string root;
    int pairs;
  };
  std::vector<Variant> variants;
  for (size_t i = 0; i < 3; ++i)
    variants.push_back({names[i], static_cast<int>(decks[i].pictures.size())});
  int wins = 0;
  for (const Variant& v : variants) {
    SCOPED_TRACE(v.root);
    app.Must("tap-on Memory");
    app.Must("tap-on Relax");
    app.Must("frames 2");
    MemoryPlayer player(app, v.root);
    ASSERT_EQ(player.Pairs(), v.pairs);
    const char* shots = std::getenv("TB_E2E_SCREENSHOTS");
    auto shot = [&](const char* when) {
      if (shots)
        app.Must(std::string("screenshot ") + shots + "/" + v.root + "_" + when + ".png");
    };
    shot("start");
    player.atHalf = [&] { shot("mid"); };
    ASSERT_TRUE(player.PlayToWin());
    shot("solved");
    EXPECT_GT(player.Mismatches(), 0) << "the deal let every guess match; try another seed";
    ++wins;

    app.Must("wait 1.5");  // the win screen's reveal
    json d = app.Dump();
    const json* win = FindObject(d, "WinCanvas");
    ASSERT_NE(win, nullptr);
    EXPECT_TRUE(win->value("activeInHierarchy", false));
    ExpectRecorded(d, wins);

    app.Must("tap-on WinContinue");
    app.Must("frames 2");
    d = app.Dump();
    EXPECT_EQ(FindObject(d, v.root), nullptr) << "the game is gone after the win";
    if (wins == 1) {
      app.Must("wait 0.5");  // the one-time notice after a first game ignores taps at first
      app.Must("tap-on LockedOk");
    }
    app.Must("frames 2");
  }
  EXPECT_EQ(app.Quit(), 0);
}

}  // namespace
}  // namespace tb::e2e
