// Boolean stacking played in the real app from the menu to recorded wins: a returning player (five
// games won) opens it, reads the pictures and the rule line from the dump and drags the pieces into
// the tree with real presses, moves and releases. On the way one piece is dropped on a slot that
// is already taken (the two swap) and one is dropped beside the tree (it goes home). After the win
// a drag changes nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include "content/boolean/boolean_content.h"
#include "content/boolean/boolean_variants.h"
#include "tests/e2e/automation_client.h"
#include "tests/e2e/boolean_player.h"
#include "tests/e2e/game_flow.h"
#include "tests/engine/temp_folder.h"

namespace tb::e2e {
namespace {

using nlohmann::json;

void StartGame(AutomationClient& app) {
  app.Must("tap-on Boolean");
  app.Must("tap-on Relax");
  app.Must("frames 2");
}

void ExpectAt(const json& d, const std::string& path, std::pair<double, double> where) {
  const json* o = FindObject(d, path);
  ASSERT_NE(o, nullptr) << path;
  const auto [x, y] = ScreenCentre(*o);
  EXPECT_NEAR(x, where.first, 1) << path;
  EXPECT_NEAR(y, where.second, 1) << path;
}

std::string Occupant(const json& d, int slot) {
  const json* o = FindObject(d, "BooleanGame/Play/Slots/Slot" + std::to_string(slot));
  return o ? (*FindComponent(*o, "BooleanPlacement"))["CurrentObject"].get<std::string>() : "?";
}

TEST(BooleanE2E, AReturningPlayerStacksThePiecesByTheirPicturesWithRealDrags) {
  TempFolder prefs;
  const int32_t opened = RecordOf(GameType::Boolean).playLimit;
  WritePrefs(prefs.Path(), {{"playCount", opened}, {"fistStartPrefs", 1}, {"Story", 1}});
  AutomationClient app(prefs.Path(), 6);
  ASSERT_TRUE(app.Running());
  app.Must("frames 2");
  app.Must("expect Boolean enabled true");  // the play limit opens it
  StartGame(app);
  Shot(app, "boolean_start.png");

  const std::vector<BooleanVariant> variants = LoadBooleanVariants(BooleanVariantsFolder());
  ASSERT_GE(variants.size(), 2u);
  const BooleanBoard board = ReadBooleanBoard(app.Dump());
  SCOPED_TRACE("variant " + board.variant);
  EXPECT_EQ(board.variant, variants[0].item.name) << "a save without a place starts at the first";
  EXPECT_EQ(std::set<int>(board.rows.begin(), board.rows.end()), (std::set<int>{0, 1, 2, 3, 4, 5}))
      << "every row is dealt once";
  const auto plan = PlanFromPictures(board);
  ASSERT_TRUE(plan.has_value());
  // The pictures lead to the game's own belonging rule.
  boolean::Arrangement byRow{};
  for (int s = 0; s < boolean::kSlots; ++s)
    byRow[static_cast<size_t>(s)] =
        board.rows[static_cast<size_t>((*plan)[static_cast<size_t>(s)])];
  EXPECT_TRUE(boolean::IndexWin(byRow));

  auto piece = [&](int slot) { return static_cast<size_t>((*plan)[static_cast<size_t>(slot)]); };
  // Slot 2's piece dropped beside the tree goes home.
  DragTo(app, board.pieceAt[piece(2)], {540, 1650});
  // Slot 3's piece first lands in slot 2, then slot 2's own piece takes its place: a swap.
  DragTo(app, board.pieceAt[piece(3)], board.slotAt[2]);
  DragTo(app, board.pieceAt[piece(2)], board.slotAt[2]);
  json d = app.Dump();
  ExpectAt(d, board.pieces[piece(2)], board.slotAt[2]);
  ExpectAt(d, board.pieces[piece(3)], board.pieceAt[piece(3)]);
  EXPECT_EQ(Occupant(d, 2), "Piece" + std::to_string(piece(2)));
  app.Must("expect BooleanGame/Play/Slots/Slot2/Filled active true");
  Shot(app, "boolean_mid.png");

  for (int s : {3, 0, 1, 4}) {
    app.Must("expect WinCanvas active false");
    DragTo(app, board.pieceAt[piece(s)], board.slotAt[static_cast<size_t>(s)]);
  }
  app.Must("expect WinCanvas active false");
  Shot(app, "boolean_last.png");
  DragTo(app, board.pieceAt[piece(5)], board.slotAt[5]);
  app.Must("expect WinCanvas active true");
  d = app.Dump();
  EXPECT_TRUE(ReadBooleanBoard(d).won);
  for (int s = 0; s < boolean::kSlots; ++s)
    EXPECT_EQ(Occupant(d, s), "Piece" + std::to_string(piece(s))) << "slot " << s;
  EXPECT_EQ(SavedCounts(d, "Boolean").value("relaxCount", -1), 1);
  EXPECT_EQ(d["prefs"]["ints"].value("playCount", 0), opened + 1);
  app.Must("wait 1.2");
  Shot(app, "boolean_solved.png");

  // A drag under the win layer moves nothing and counts nothing.
  DragTo(app, board.slotAt[5], {540, 300});
  d = app.Dump();
  ExpectAt(d, board.pieces[piece(5)], board.slotAt[5]);
  EXPECT_EQ(d["prefs"]["ints"].value("playCount", 0), opened + 1);

  app.Must("tap-on WinContinue");
  app.Must("frames 2");
  app.Must("expect BooleanGame exists false");
  // Again, won straight through by the shared player: the next start plays the next variant in
  // file order, whichever band holds it.
  StartGame(app);
  EXPECT_EQ(ReadBooleanBoard(app.Dump()).variant, variants[1].item.name);
  WinBoolean(app);
  app.Must("expect prefs pref:playCount " + std::to_string(opened + 2));
  EXPECT_EQ(app.Quit(), 0);
}

// The drawn variants late in the rotation are won from the pictures alone, on a portrait and a
// landscape phone: each start takes the next variant, so a player closes the earlier ones.
TEST(BooleanE2E, LateVariantsAreWonFromThePicturesOnPhoneScreens) {
  const std::vector<BooleanVariant> variants = LoadBooleanVariants(BooleanVariantsFolder());
  ASSERT_GE(variants.size(), 30u);
  struct Case {
    const char* size;
    size_t level;  // 0 first
  };
  for (const Case& c : {Case{"360x640", variants.size() - 1}, Case{"844x390", 19}}) {
    SCOPED_TRACE(c.size);
    TempFolder prefs;
    WritePrefs(prefs.Path(), {{"playCount", 5}, {"fistStartPrefs", 1}, {"Story", 1}});
    AutomationClient app(prefs.Path(), 3, {"--size", c.size});
    app.Must("frames 2");
    for (size_t i = 0; i < c.level; ++i) {
      StartGame(app);
      app.Must("tap-on GameCanvas/Bar/Close");
      app.Must("frames 2");
    }
    StartGame(app);
    const BooleanBoard board = ReadBooleanBoard(app.Dump());
    EXPECT_EQ(board.root, BooleanTemplateName(c.level));
    EXPECT_EQ(board.variant, variants[c.level].item.name);
    Shot(app, std::string("boolean_late_") + c.size + ".png");
    WinBoolean(app);
    app.Must("expect WinCanvas active true");
    EXPECT_EQ(SavedCounts(app.Dump(), "Boolean").value("relaxCount", -1), 1);
    EXPECT_EQ(app.Quit(), 0);
  }
}

// With TB_E2E_SCREENSHOTS=DIR: every variant at its start, half way and solved, for a person to
// look at. Each start plays the next variant, so one run opens every one in turn.
TEST(BooleanE2E, ScreenshotsOfEveryVariant) {
  const char* keep = std::getenv("TB_E2E_SCREENSHOTS");
  if (!keep)
    GTEST_SKIP() << "set TB_E2E_SCREENSHOTS=DIR to take them";
  const std::vector<BooleanVariant> variants = LoadBooleanVariants(BooleanVariantsFolder());
  std::set<std::string> seen;
  {
    TempFolder prefs;
    WritePrefs(prefs.Path(), {{"playCount", RecordOf(GameType::Boolean).playLimit},
                              {"fistStartPrefs", 1},
                              {"Story", 1}});
    AutomationClient app(prefs.Path());
    app.Must("frames 2");
    for (size_t start = 0; start < variants.size(); ++start) {
      StartGame(app);
      const BooleanBoard board = ReadBooleanBoard(app.Dump());
      seen.insert(board.variant);
      const std::string base =
          (std::filesystem::path(keep) / ("boolean_" + board.variant)).string();
      app.Must("screenshot " + base + "_start.png");
      const auto plan = PlanFromPictures(board);
      ASSERT_TRUE(plan.has_value()) << board.variant;
      for (int s = 0; s < boolean::kSlots; ++s) {
        if (s == 3)
          app.Must("screenshot " + base + "_mid.png");
        if (s == 5)
          app.Must("screenshot " + base + "_last.png");
        DragTo(app, board.pieceAt[static_cast<size_t>((*plan)[static_cast<size_t>(s)])],
               board.slotAt[static_cast<size_t>(s)]);
      }
      app.Must("expect WinCanvas active true");
      app.Must("wait 1.2");
      app.Must("screenshot " + base + "_solved.png");
      app.Must("tap-on WinContinue");
      app.Must("frames 2");
    }
    app.Quit();
  }
  EXPECT_EQ(seen.size(), variants.size());
}

}  // namespace
}  // namespace tb::e2e
