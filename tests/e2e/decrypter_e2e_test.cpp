// The decrypter played in the real app from the menu to a recorded win: a returning player (three
// games won) opens it, reads every piece's angle from the dump, works out from the shipped layout
// how many turns each piece needs and taps them with real taps.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/e2e/automation_client.h"
#include "tests/e2e/decrypter_player.h"
#include "tests/e2e/game_flow.h"
#include "tests/engine/temp_folder.h"

namespace tb::e2e {
namespace {

using nlohmann::json;

TEST(DecrypterE2E, AReturningPlayerSolvesTheBoardFromTheMenuWithRealTaps) {
  for (int seed : {2, 5, 9}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    TempFolder prefs;
    const int32_t opened = RecordOf(GameType::Decrypter).playLimit;
    WritePrefs(prefs.Path(), {{"playCount", opened}, {"fistStartPrefs", 1}, {"Story", 1}});
    AutomationClient app(prefs.Path(), seed);
    ASSERT_TRUE(app.Running());
    app.Must("frames 2");
    app.Must("expect Decrypter enabled true");  // the play limit opens it
    app.Must("tap-on Decrypter");
    app.Must("tap-on Relax");
    app.Must("frames 2");
    if (seed == 5)
      app.Must("screenshot " + (prefs.Path() / "decrypter_start.png").string());

    WinDecrypter(app, [&](const char* moment) {
      if (seed == 5)
        app.Must("screenshot " +
                 (prefs.Path() / (std::string("decrypter_") + moment + ".png")).string());
    });
    json d = app.Dump();
    const json& texts = d["prefs"]["texts"];
    ASSERT_TRUE(texts.contains("Decrypter")) << d["prefs"].dump();
    const json counts = SavedCounts(d, "Decrypter");
    EXPECT_EQ(counts.value("relaxCount", -1), 1);
    EXPECT_EQ(counts.value("hardCount", -1), 0);
    EXPECT_EQ(d["prefs"]["ints"].value("playCount", 0), opened + 1);
    if (seed == 5) {
      app.Must("wait 0.4");
      app.Must("screenshot " + (prefs.Path() / "decrypter_solved.png").string());
    }

    app.Must("wait 1.5");  // the win screen's reveal
    app.Must("tap-on WinContinue");
    app.Must("frames 2");
    d = app.Dump();
    EXPECT_EQ(FindObject(d, "DecrypterGame"), nullptr) << "the game is gone after the win";
    EXPECT_EQ(app.Quit(), 0);

    // Screenshots of one run for a person to look at, when asked for.
    if (const char* keep = std::getenv("TB_E2E_SCREENSHOTS"); keep && seed == 5) {
      for (const char* name : {"decrypter_start.png", "decrypter_mid.png", "decrypter_solved.png"})
        std::filesystem::copy_file(prefs.Path() / name, std::filesystem::path(keep) / name,
                                   std::filesystem::copy_options::overwrite_existing);
    }
  }
}

}  // namespace
}  // namespace tb::e2e
