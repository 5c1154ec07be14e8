// Lock pick: the row rules and solver, the level data, and the game played through UI taps in the
// whole shell.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "content/lock_pick/lock_pick_content.h"
#include "content/lock_pick/lock_pick_layout.h"
#include "content/lock_pick/lock_pick_levels.h"
#include "engine/core/assets.h"
#include "engine/core/data_asset.h"
#include "engine/core/random.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "games/lock_pick/lock_pick_game.h"
#include "games/lock_pick/lock_pick_item.h"
#include "games/lock_pick/lock_pick_rules.h"
#include "games/lock_pick/lock_pick_status.h"
#include "shell/board_shape.h"
#include "shell/catalogue.h"
#include "tests/engine/temp_folder.h"
#include "tests/games/shell_game_test.h"
#include "tests/shell/shell_scene.h"
#include "tests/ui/ui_fixture.h"

namespace tb {
namespace {

using lockpick::RowMask;

// ---- rules and solver --------------------------------------------------------------------------

TEST(LockPickRules, ATapMovesThePinAndItsRowNeighboursEdgePinsHaveOne) {
  struct Case {
    int pins, index;
    std::vector<int> neighbours;
    RowMask mask;
  };
  const Case cases[] = {
      {5, 0, {1}, 0b00011}, {5, 4, {3}, 0b11000}, {5, 2, {1, 3}, 0b01110}, {5, 1, {0, 2}, 0b00111},
      {1, 0, {}, 0b1},      {5, 5, {}, 0},        {5, -1, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("pins " + std::to_string(c.pins) + " tap " + std::to_string(c.index));
    EXPECT_EQ(lockpick::TapNeighbours(c.pins, c.index), c.neighbours);
    EXPECT_EQ(lockpick::TapMask(c.pins, c.index), c.mask);
  }
  EXPECT_EQ(lockpick::ApplyTap(lockpick::ApplyTap(0b10100, 5, 3), 5, 3), 0b10100u);
  EXPECT_EQ(lockpick::PatternDownMask({0, 3}), 0b01001u);
}

// The shortest tap count by trying every subset of taps (taps commute and a double tap undoes).
int BruteForceShortest(int pins, RowMask down) {
  int best = -1;
  for (RowMask taps = 0; taps < (RowMask{1} << pins); ++taps) {
    RowMask s = down;
    for (int i = 0; i < pins; ++i)
      if (taps >> i & 1)
        s = lockpick::ApplyTap(s, pins, i);
    const int n = __builtin_popcount(taps);
    if (s == lockpick::AllDown(pins) && (best < 0 || n < best))
      best = n;
  }
  return best;
}

TEST(LockPickRules, SolverFindsAShortestSolutionOrSaysThereIsNone) {
  // Rows of 2 and 5 pins have starts no taps can open; 3, 4 and 6 pins open from any start.
  const std::pair<int, int> solvableStarts[] = {{2, 2}, {3, 8}, {4, 16}, {5, 16}, {6, 64}};
  for (auto [pins, expected] : solvableStarts) {
    SCOPED_TRACE("pins " + std::to_string(pins));
    int solvable = 0;
    for (RowMask start = 0; start <= lockpick::AllDown(pins); ++start) {
      const auto solution = lockpick::ShortestSolution(pins, start);
      const int brute = BruteForceShortest(pins, start);
      ASSERT_EQ(solution.has_value(), brute >= 0) << "start " << start;
      if (!solution)
        continue;
      ++solvable;
      EXPECT_EQ(static_cast<int>(solution->size()), brute) << "start " << start;
      RowMask s = start;
      for (int t : *solution)
        s = lockpick::ApplyTap(s, pins, t);
      EXPECT_EQ(s, lockpick::AllDown(pins)) << "start " << start;
    }
    EXPECT_EQ(solvable, expected);
  }
  // The smallest unsolvable fixtures: one pin down of two, and the first pin of five.
  EXPECT_FALSE(lockpick::ShortestSolution(2, 0b01).has_value());
  EXPECT_FALSE(lockpick::ShortestSolution(5, lockpick::PatternDownMask({0})).has_value());
  EXPECT_EQ(lockpick::ShortestSolution(5, lockpick::AllDown(5)), std::vector<int>{});
}

// ---- level data --------------------------------------------------------------------------------

// The fewest taps for the worst pair of start patterns (the rows never share one).
int WorstStart(const LockPickLevels& lock) {
  std::vector<int> lengths;
  for (const LockPickPattern& p : lock.patterns)
    lengths.push_back(static_cast<int>(
        lockpick::ShortestSolution(lock.pinsPerRow, lockpick::PatternDownMask(p.indexes))->size()));
  std::sort(lengths.rbegin(), lengths.rend());
  return lengths.at(0) + lengths.at(1);
}

TEST(LockPickLevels, ShippedLocksHaveSolvablePatternsAndGrowHarderInCatalogueOrder) {
  const std::vector<LockPickLevels> locks = LoadLockPickLevelSets(LockPickLevelsFolder());
  std::map<std::string, const LockPickLevels*> byName;
  for (const LockPickLevels& lock : locks) {
    SCOPED_TRACE(lock.name);
    byName[lock.name] = &lock;
    EXPECT_GE(lock.patterns.size(), 2u);
    EXPECT_TRUE(LockPlateProblems(lock.pinsPerRow).empty());
    for (const LockPickPattern& p : lock.patterns) {
      const auto solution =
          lockpick::ShortestSolution(lock.pinsPerRow, lockpick::PatternDownMask(p.indexes));
      ASSERT_TRUE(solution.has_value()) << p.name;
      EXPECT_FALSE(solution->empty()) << p.name << " starts with the row open";
    }
  }
  // The catalogue hands the locks out in turn, so each is at least as hard as the one before,
  // and the last has rows longer than five that open from any start at all. Every lock is
  // handed out.
  const CatalogueRecords catalogue = LoadCatalogue(ContentPath("catalogue"));
  const std::vector<std::string>& names = catalogue[static_cast<size_t>(GameType::LockPick)]->name;
  ASSERT_GE(names.size(), 30u);
  EXPECT_EQ(names.size(), locks.size());
  int previous = 0;
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(byName.count(name));
    EXPECT_GE(WorstStart(*byName[name]), previous);
    previous = WorstStart(*byName[name]);
  }
  const LockPickLevels& longest = *byName[names.back()];
  EXPECT_GT(longest.pinsPerRow, 5);
  for (RowMask start = 0; start <= lockpick::AllDown(longest.pinsPerRow); ++start)
    EXPECT_TRUE(lockpick::ShortestSolution(longest.pinsPerRow, start)) << "start " << start;
  EXPECT_GT(previous, WorstStart(*byName[names.front()]));
}

TEST(LockPickLevels, PlatesKeepPinsTouchSizedAndFallBackToAWiderPlateForLongRows) {
  for (int pins = LockPickLevels::kMinPins; pins <= LockPickLevels::kMaxPins; ++pins) {
    SCOPED_TRACE("pins " + std::to_string(pins));
    const LockPlateLayout l = LayOutLockPlate(pins);
    EXPECT_TRUE(LockPlateProblems(pins).empty());
    EXPECT_GE(l.hitWidth, kLockTouchTarget);
    EXPECT_LE(l.hitWidth, l.pinSpacing);
    EXPECT_LT(l.pinSize.x, l.slotSize.x);
    // The outer slots stay on the plate.
    EXPECT_LE(l.PinX(pins, pins - 1) + l.slotSize.x / 2, l.plateSize.x / 2);
    EXPECT_FLOAT_EQ(l.PinX(pins, 0), -l.PinX(pins, pins - 1));
    // The narrow plate of a wide screen holds the same pins with a thin rim, never wider than
    // the roomy one.
    EXPECT_LE(l.PinX(pins, pins - 1) + l.hitWidth / 2, l.narrowPlateSize.x / 2);
    EXPECT_GE(l.PinX(pins, pins - 1) + l.hitWidth / 2, l.narrowPlateSize.x / 2 - 20);
    EXPECT_LE(l.narrowPlateSize.x, l.plateSize.x);
    EXPECT_EQ(l.narrowPlateSize.y, l.plateSize.y);
  }
  EXPECT_EQ(LayOutLockPlate(5).bodySprite, "lock_body");
  EXPECT_EQ(LayOutLockPlate(7).bodySprite, "lock_body_long");
  // A row too long for a phone is reported rather than squeezed below a touch target.
  EXPECT_FALSE(LockPlateProblems(9).empty());
}

TEST(LockPickLevels, EveryFieldIsChecked) {
  const std::string pattern = R"({"name": "a", "indexes": [1, 3]})";
  auto file = [&](const std::string& top, const std::string& patterns) {
    return "{" + top + R"("patterns": [)" + patterns + "]}";
  };
  const std::string good = R"("name": "L", "pinsPerRow": 5, "slideDistance": 120, )";
  struct Case {
    std::string text, mentions;
  };
  const Case cases[] = {
      {file(R"("name": "L", "slideDistance": 120, )", pattern + "," + pattern), "pinsPerRow"},
      {file(R"("pinsPerRow": 5, "slideDistance": 120, )", pattern + "," + pattern), "name"},
      {file(R"("name": "", "pinsPerRow": 5, "slideDistance": 120, )", pattern + "," + pattern),
       "empty template name"},
      {file(R"("name": "L", "pinsPerRow": 8, "slideDistance": 120, )", pattern), "pinsPerRow"},
      {file(R"("name": "L", "pinsPerRow": 5, "slideDistance": 0, )", pattern), "slideDistance"},
      {file(R"("name": "L", "pinsPerRow": 5, "slideDistance": "far", )", pattern), "slideDistance"},
      {file(good + R"("colour": 1, )", pattern), "colour"},
      {file(good, pattern), "at least two"},
      {file(good, pattern + R"(, {"name": "b", "indexes": [5]})"), "patterns[1]"},
      {file(good, pattern + R"(, {"name": "b", "indexes": [2, 2]})"), "listed twice"},
      {file(good, pattern + R"(, {"name": "b", "indexes": []})"), "empty"},
      {file(good, pattern + R"(, {"name": "a", "indexes": [2]})"), "used twice"},
      {file(good, pattern + R"(, {"indexes": [2]})"), "patterns[1].name"},
      {file(good, pattern + R"(, {"name": "b", "indexes": [2], "row": 1})"), "row"},
      // Every pin down from the start: that row is open before the first tap.
      {file(good, pattern + R"(, {"name": "b", "indexes": [4, 0, 1, 2, 3]})"),
       R"(field "patterns[1]": field "indexes" moves every pin of the row down)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string error;
    EXPECT_FALSE(
        TryLoad([&] { ReadLockPickLevels(AssetReader::FromText(c.text, "levels.json")); }, &error));
    EXPECT_NE(error.find("levels.json"), std::string::npos) << error;
    EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
  }
}

TEST(LockPickLevels, AnUnsolvablePatternLoadsAndTheSolverRejectsIt) {
  // Well formed, so the loader takes it; only the solver (as the level checker runs it) can tell.
  TempFolder folder;
  WriteBytes(folder / "broken.json", R"({"name": "Broken", "pinsPerRow": 5, "slideDistance": 100,
      "patterns": [
      {"name": "open", "indexes": [2]}, {"name": "stuck", "indexes": [0]}]})");
  const LockPickLevels levels = LoadLockPickLevels(folder / "broken.json");
  ASSERT_EQ(levels.patterns.size(), 2u);
  EXPECT_TRUE(lockpick::ShortestSolution(5, lockpick::PatternDownMask(levels.patterns[0].indexes)));
  EXPECT_FALSE(
      lockpick::ShortestSolution(5, lockpick::PatternDownMask(levels.patterns[1].indexes)));
}

TEST(LockPickLevels, TwoLockFilesCannotShareATemplateName) {
  TempFolder folder;
  EXPECT_FALSE(TryLoad([&] { LoadLockPickLevelSets(folder.Path()); }, nullptr))
      << "a folder with no lock";
  const std::string body =
      R"("pinsPerRow": 5, "slideDistance": 100, "patterns": [{"name": "a", "indexes": [2]},
      {"name": "b", "indexes": [1, 3]}]})";
  WriteBytes(folder / "a.json", R"({"name": "Same", )" + body);
  WriteBytes(folder / "b.json", R"({"name": "Other", )" + body);
  EXPECT_EQ(LoadLockPickLevelSets(folder.Path()).size(), 2u);
  WriteBytes(folder / "c.json", R"({"name": "Same", )" + body);
  std::string error;
  EXPECT_FALSE(TryLoad([&] { LoadLockPickLevelSets(folder.Path()); }, &error));
  EXPECT_NE(error.find("c.json"), std::string::npos) << error;
  EXPECT_NE(error.find("Same"), std::string::npos) << error;
}

// ---- the game in the shell ---------------------------------------------------------------------

bool IsPlaying(const AudioController& audio, const std::string& clip) {
  for (const auto& s : audio.sfxSourceList)
    if (s->IsPlaying() && s->clip && s->clip->Name() == clip)
      return true;
  return false;
}

class LockPickTest : public ShellGameTest {
 protected:
  // Starts the game from the menu's flow; `patterns` replace the shipped ones before the first
  // frame, when the start patterns are applied.
  void Begin(std::vector<LockPickGame::indexData> patterns = {},
             const std::string& lock = "LockPickGame") {
    Scene& scene = OpenShell(GameType::LockPick, lock);
    RegisterLockPickTemplates(scene);
    StartGame();
    game = LockPickGame::Instance();
    ASSERT_NE(game, nullptr);
    if (!patterns.empty())
      game->indexList = patterns;
    // Long clips keep their sources busy, so the effect pool shows every sound played.
    game->movingAudio = MakeClip("slide", 60);
    auto* status = game->GameObject()->GetComponentInChildren<LockPickStatus>();
    ASSERT_NE(status, nullptr);
    status->rowClickAudio = MakeClip("click", 60);
    status->unlockAudio = MakeClip("unlock", 60);
    Frame();  // the pins' set-up, then the start patterns
  }
  // Lets the start slides end.
  void Settle() { Frames(0.6); }

  // A player's tap: press in one frame, release (the click) in the next.
  using ShellGameTest::Tap;
  void Tap(int row, int index) { Tap(test::CentreOf(Pin(row, index)->GameObject())); }
  LockPickItem* Pin(int row, int index) const {
    const auto& pins = row == 1 ? game->row1Array : game->row2Array;
    return pins.at(static_cast<size_t>(index))->GetComponent<LockPickItem>();
  }
  int Pins() const { return static_cast<int>(game->row1Array.size()); }
  // The row as a mask of its down pins.
  RowMask Down(int row) const {
    RowMask m = 0;
    for (int i = 0; i < Pins(); ++i)
      if (Pin(row, i)->IsDown())
        m |= RowMask{1} << i;
    return m;
  }
  float Y(int row, int index) const { return Pin(row, index)->rect->AnchoredPosition().y; }
  static Color ColourOf(LockPickItem* pin) { return pin->GetComponent<Image>()->color; }
  bool AnyClickable() const {
    for (int row = 1; row <= 2; ++row)
      for (int i = 0; i < Pins(); ++i)
        if (Pin(row, i)->GetComponent<Button>()->Enabled())
          return true;
    return false;
  }
  bool AllClickable() const {
    for (int row = 1; row <= 2; ++row)
      for (int i = 0; i < Pins(); ++i)
        if (!Pin(row, i)->GetComponent<Button>()->Enabled())
          return false;
    return true;
  }

  LockPickGame* game = nullptr;
};

TEST_F(LockPickTest, ATapMovesOnlyItsPinAndRowNeighboursAndLocksEveryPinUntilTheSlidesEnd) {
  struct Case {
    int row, index;
  };
  for (Case c : {Case{1, 0}, Case{1, 4}, Case{2, 0}, Case{2, 4}, Case{1, 2}, Case{2, 1}}) {
    SCOPED_TRACE("row " + std::to_string(c.row) + " pin " + std::to_string(c.index));
    Begin({{{0}}, {{4}}});
    Settle();
    ASSERT_TRUE(AllClickable());
    const int other = 3 - c.row;
    const RowMask before = Down(c.row), otherBefore = Down(other);
    std::vector<float> otherY;
    for (int i = 0; i < Pins(); ++i)
      otherY.push_back(Y(other, i));

    Tap(c.row, c.index);
    EXPECT_EQ(Down(c.row), lockpick::ApplyTap(before, Pins(), c.index));
    EXPECT_EQ(Down(other), otherBefore);
    EXPECT_EQ(c.row == 1 ? game->row1Index : game->row2Index, c.index);
    EXPECT_EQ(c.row == 1 ? game->row2Index : game->row1Index, -1);
    // Locked while the slides run: a tap on any pin does nothing.
    EXPECT_FALSE(AnyClickable());
    const int idle = c.index >= 2 ? 0 : 4;  // a pin the first tap left alone
    const RowMask during = Down(c.row);
    Tap(c.row, idle);
    EXPECT_EQ(Down(c.row), during);

    Frames(0.5);
    EXPECT_TRUE(AllClickable());
    for (int i = 0; i < Pins(); ++i) {
      EXPECT_EQ(Y(other, i), otherY[static_cast<size_t>(i)]) << "pin " << i;
      const bool moved = lockpick::TapMask(Pins(), c.index) >> i & 1;
      EXPECT_EQ(ColourOf(Pin(c.row, i)), Pin(c.row, i)->IsDown() ? Color::Green() : Color::White())
          << "pin " << i << (moved ? " (moved)" : "");
    }
    EXPECT_TRUE(IsPlaying(*shell->audio, "slide"));
    TearDown();
  }
}

TEST_F(LockPickTest, SlidesAreFrameSteppedOverHalfASecondAndTwoTapsUndoEachOther) {
  Begin({{{0}}, {{0}}});
  Settle();
  const float distance = Pin(1, 2)->distance;
  ASSERT_GT(distance, 0);
  std::vector<float> start;
  for (int i = 0; i < Pins(); ++i)
    start.push_back(Y(1, i));

  Tap(1, 2);  // the release frame takes the slide's first step
  const float up = start[2];
  // Frames of 0.1 s: the pin moves a fifth of the way per frame and ends after 0.5 s.
  std::vector<float> seen;
  for (int f = 0; f < 4; ++f) {
    Frame(0.1);
    seen.push_back(Y(1, 2));
  }
  for (size_t f = 1; f < seen.size(); ++f)
    EXPECT_LT(seen[f], seen[f - 1]);
  EXPECT_GT(seen.back(), up - distance);
  EXPECT_FALSE(AnyClickable());
  Frame(0.1);
  Frame(0.1);
  EXPECT_FLOAT_EQ(Y(1, 2), up - distance);
  EXPECT_FLOAT_EQ(Y(1, 1), start[1] + (Pin(1, 1)->IsDown() ? -distance : distance));
  EXPECT_TRUE(AllClickable());

  Tap(1, 2);
  Frames(0.6);
  for (int i = 0; i < Pins(); ++i)
    EXPECT_FLOAT_EQ(Y(1, i), start[static_cast<size_t>(i)]);
  EXPECT_EQ(Down(1), lockpick::PatternDownMask({0}));
}

TEST_F(LockPickTest, StartPatternsComeFromTwoDifferentEntriesAndTheSecondStays) {
  for (uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    Random::SeedGlobal(seed);
    Begin({{{0, 1}}, {{2}}, {{3, 4}}});
    const RowMask row1 = Down(1), row2 = Down(2);
    const std::set<RowMask> patterns = {0b00011, 0b00100, 0b11000};
    EXPECT_TRUE(patterns.count(row1));
    EXPECT_TRUE(patterns.count(row2));
    EXPECT_NE(row1, row2);
    ASSERT_EQ(game->indexList.size(), 2u);
    bool row2Kept = false;
    for (const auto& entry : game->indexList) {
      EXPECT_NE(lockpick::PatternDownMask(entry.indexes), row1);
      row2Kept |= lockpick::PatternDownMask(entry.indexes) == row2;
    }
    EXPECT_TRUE(row2Kept);
    TearDown();
  }
}

TEST_F(LockPickTest, StartMovesDoNotLockButEndLikeAnyMoveAndRunTheWinTest) {
  Begin({{{2}}, {{2}}});
  Settle();
  // Called on its own (the template also locks the pins first, so no tap meets a start slide).
  game->indexList = {{{0, 1, 3, 4}}, {{0, 1, 3, 4}}};
  game->StartGame();
  EXPECT_TRUE(AllClickable());
  EXPECT_EQ(Down(1), lockpick::AllDown(Pins()));
  EXPECT_EQ(Down(2), lockpick::AllDown(Pins()));
  EXPECT_EQ(game->indexList.size(), 1u);
  EXPECT_FALSE(game->HasWon);
  // Pins that went down are still white while they slide.
  EXPECT_EQ(ColourOf(Pin(1, 4)), Color::White());

  Frames(0.6);
  for (int row = 1; row <= 2; ++row)
    for (int i = 0; i < Pins(); ++i)
      EXPECT_EQ(ColourOf(Pin(row, i)), Color::Green());
  EXPECT_TRUE(game->HasWon);
  EXPECT_EQ(Counts().relaxCount, 1);
  EXPECT_TRUE(shell->winCanvas->ActiveSelf());
}

TEST_F(LockPickTest, EveryLockLocksItsPinsUntilTheStartSlidesEnd) {
  for (const LockPickLevels& lock : LoadLockPickLevelSets(LockPickLevelsFolder())) {
    SCOPED_TRACE(lock.name);
    Begin({}, lock.name);  // the shipped patterns
    EXPECT_EQ(Pins(), lock.pinsPerRow);
    EXPECT_EQ(game->GameObject()->Name(), lock.name);
    EXPECT_NE(Down(1), 0u);
    EXPECT_NE(Down(2), 0u);
    EXPECT_EQ(game->indexList.size(), lock.patterns.size() - 1);
    EXPECT_FALSE(AnyClickable());
    Settle();
    EXPECT_TRUE(AllClickable());
    EXPECT_FALSE(game->HasWon);
    TearDown();
  }
}

TEST_F(LockPickTest, TheLongLockFitsAPhoneAndEveryPinTakesItsOwnTap) {
  Begin({{{0}}, {{6}}}, "LockPickGameLong");
  Settle();
  ASSERT_EQ(Pins(), 7);
  for (int row = 1; row <= 2; ++row) {
    float previousRight = 0;
    for (int i = 0; i < Pins(); ++i) {
      SCOPED_TRACE("row " + std::to_string(row) + " pin " + std::to_string(i));
      SceneObject* hit = Pin(row, i)->GameObject();  // its rectangle is its touch area
      Vec2 c[4];
      hit->GetComponent<RectTransform>()->ScreenCorners(c);
      const float left = std::min({c[0].x, c[1].x, c[2].x, c[3].x});
      const float right = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
      const float bottom = std::min({c[0].y, c[1].y, c[2].y, c[3].y});
      const float top = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
      EXPECT_GE(right - left, kLockTouchTarget - 0.01f);
      EXPECT_GE(top - bottom, kLockTouchTarget);
      EXPECT_GE(left, 24 - 0.01f);  // clear of the screen edges
      EXPECT_LE(right, 1080 - 24 + 0.01f);
      if (i > 0) {
        EXPECT_GE(left, previousRight - 0.01f) << "overlaps its left neighbour";
      }
      previousRight = right;

      // A tap at the touch area's edge still lands on this pin.
      const RowMask before = Down(row);
      const Vec2 nearEdge{left + 4, (top + bottom) / 2};
      shell->scene->GetInput().QueuePointerDown(nearEdge);
      Frame();
      shell->scene->GetInput().QueuePointerUp(nearEdge);
      Frame();
      EXPECT_EQ(Down(row), lockpick::ApplyTap(before, Pins(), i));
      Frames(0.6);
    }
  }
}

// Two long rows side by side do not fit a small phone held sideways: such a board asks for the
// phone upright, decided from the screen's size (a portrait screen for the phone turned), while
// where the rows fit every pin keeps 48 px.
TEST_F(LockPickTest, LongRowsAskForAnUprightPhoneOnlyWhereTheyDoNotFitSideBySide) {
  struct Case {
    const char* lock;
    int width, height;
    ScreenShape needs;
  } cases[] = {
      {"LockPickGameLong", 640, 360, ScreenShape::Portrait},
      {"LockPickGameLong", 360, 640, ScreenShape::Portrait},  // the same phone, upright
      {"LockPickGameLong", 844, 390, ScreenShape::Any},
      {"LockPickGameLong", 390, 844, ScreenShape::Any},
      {"LockPickGame", 640, 360, ScreenShape::Any},
      {"LockPickGameLong", 1280, 720, ScreenShape::Any},  // a desktop window
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.lock << " at " << c.width << "x" << c.height);
    Scene& scene = OpenShell(GameType::LockPick, c.lock, Pieces::OnUi, c.width, c.height);
    RegisterLockPickTemplates(scene);
    StartGame();
    game = LockPickGame::Instance();
    ASSERT_NE(game, nullptr);
    Frame();
    const auto* shape = game->GameObject()->GetComponent<BoardShape>();
    ASSERT_NE(shape, nullptr);
    // Where it fits the board states no need.
    EXPECT_EQ(shape->Enabled() ? shape->needs : ScreenShape::Any, c.needs);
    if (c.needs == ScreenShape::Any && c.width > c.height)
      for (int i = 0; i < Pins(); ++i) {
        Vec2 corners[4];
        Pin(1, i)->GameObject()->GetComponent<RectTransform>()->ScreenCorners(corners);
        EXPECT_GE(std::fabs(corners[2].x - corners[0].x), 47.5f) << "pin " << i;
      }
    shell.reset();
    ResetAllSingletonSlotsForTests();
  }
}

TEST_F(LockPickTest, TheWinIsReportedOnceWhenTheLastSlidesEndTogether) {
  // Both rows start with pins 3 and 4 down, so one tap on pin 1 opens each row.
  Begin({{{3, 4}}, {{3, 4}}});
  Settle();
  SceneObject* row1Check = game->GameObject()->FindChild("Row1Check");
  SceneObject* row2Check = game->GameObject()->FindChild("Row2Check");
  ASSERT_NE(row1Check, nullptr);
  ASSERT_NE(row2Check, nullptr);
  EXPECT_FALSE(row1Check->ActiveSelf());

  Tap(1, 1);
  Frames(0.6);
  EXPECT_EQ(Down(1), lockpick::AllDown(Pins()));
  EXPECT_TRUE(row1Check->ActiveSelf());  // a shape, not only the green
  EXPECT_FALSE(row2Check->ActiveSelf());
  EXPECT_TRUE(IsPlaying(*shell->audio, "click"));
  EXPECT_FALSE(game->HasWon);
  EXPECT_EQ(Counts().relaxCount, 0);

  Tap(2, 1);  // three slides end in the same frame, each running the win test
  Frames(0.6);
  EXPECT_TRUE(game->HasWon);
  EXPECT_EQ(Counts().relaxCount, 1);
  EXPECT_EQ(shell->save->PlayCount(), 1);
  EXPECT_TRUE(shell->winCanvas->ActiveSelf());
  EXPECT_TRUE(row2Check->ActiveSelf());
  EXPECT_TRUE(game->GameObject()->FindChild("UnlockedIcon")->ActiveSelf());
  EXPECT_FALSE(game->GameObject()->FindChild("LockedIcon")->ActiveSelf());
  EXPECT_EQ(game->GameObject()->FindChild("Message")->GetComponent<Text>()->text, "Unlocked!");
  EXPECT_TRUE(IsPlaying(*shell->audio, "unlock"));

  // The test runs again with every pin still down: the win is not counted again.
  game->OnWin();
  Frame();
  EXPECT_EQ(Counts().relaxCount, 1);
  EXPECT_EQ(shell->save->PlayCount(), 1);
}

}  // namespace
}  // namespace tb
