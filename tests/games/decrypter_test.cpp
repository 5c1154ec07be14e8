// The decrypter: the pointing rule, the tap turn and its >350 rule, the start turn, the layout
// choice, the check after each turn, the win through real taps, the layouts and the solver.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <filesystem>
#include <map>
#include <set>

#include "content/decrypter/decrypter_content.h"
#include "content/decrypter/decrypter_layouts.h"
#include "engine/core/random.h"
#include "engine/render/svg_raster.h"
#include "engine/ui/ui_system.h"
#include "games/decrypter/decrypter_controller.h"
#include "games/decrypter/decrypter_item.h"
#include "games/decrypter/decrypter_rules.h"
#include "games/decrypter/decrypter_solver.h"
#include "tests/games/shell_game_test.h"
#include "tests/shell/shell_scene.h"
#include "tests/ui/ui_fixture.h"

namespace tb {
namespace {

constexpr double kFrame = 1.0 / 60;
constexpr const char* kFixture = "DecrypterFixture";

DecrypterLayout Layout(const std::string& json) {
  return ParseDecrypterLayout(AssetReader::FromText(json, "fixture.json"));
}

// Every piece has no neighbours, so the board is in place whatever the start.
const char* kFree = R"({"name": "Free", "pieces": [
  {"id": "f1", "cell": [0, 0], "arrows": [0], "neighbours": []},
  {"id": "f2", "cell": [1, 0], "arrows": [3], "neighbours": []}]})";
// A piece pointing at a dot beside a piece that points at nothing.
const char* kPointerAndFree = R"({"name": "PointerAndFree", "pieces": [
  {"id": "p", "cell": [0, 1], "arrows": [0], "neighbours": ["dot"]},
  {"id": "f", "cell": [3, 3], "arrows": [0, 1], "neighbours": []}],
  "marks": [{"id": "dot", "cell": [0, 0]}]})";
// Two pieces pointing at each other.
const char* kPair = R"({"name": "Pair", "pieces": [
  {"id": "a", "cell": [0, 0], "arrows": [3], "neighbours": ["b"]},
  {"id": "b", "cell": [0, 1], "arrows": [0], "neighbours": ["a"]}]})";

TEST(DecrypterRules, PointingAllowsFiveDegreesAndEveryNeighbourNeedsAMark) {
  const Vec2 c{100, 100};
  const Vec2 target{100, 300};  // straight up
  struct Case {
    float markDegrees;  // counter-clockwise from up
    bool points;
  };
  for (const Case& k : {Case{0, true}, Case{4.9f, true}, Case{-4.9f, true}, Case{5.2f, false},
                        Case{-5.2f, false}, Case{60, false}, Case{180, false}}) {
    const Vec2 mark = c + RotateDeg({0, 40}, k.markDegrees);
    EXPECT_EQ(PointsAt(c, mark, target), k.points) << k.markDegrees;
  }
  EXPECT_FALSE(PointsAt(c, c, target));  // a mark on the centre points nowhere

  const Vec2 up = c + Vec2{0, 40}, left = c + Vec2{-40, 0};
  const std::vector<Vec2> marks{up, left};
  const std::vector<Vec2> upOnly{{100, 500}};
  const std::vector<Vec2> upAndDown{{100, 500}, {100, -200}};
  EXPECT_TRUE(InPlace(c, marks, {}));          // no neighbours: in place
  EXPECT_TRUE(InPlace(c, marks, upOnly));      // the spare mark does no harm
  EXPECT_FALSE(InPlace(c, marks, upAndDown));  // nothing points down
  EXPECT_FALSE(InPlace(c, {}, upOnly));
}

TEST(DecrypterRules, ATapRestsSixtyDegreesOnAndAnythingAbove350IsZero) {
  struct Case {
    float start, rest;
  };
  for (const Case& k : {Case{0, 60}, Case{240, 300}, Case{290, 350}, Case{295, 0}, Case{300, 0},
                        Case{330, 30}, Case{359, 59}}) {
    EXPECT_FLOAT_EQ(AngleAfterTap(k.start), k.rest) << k.start;
  }
  EXPECT_FLOAT_EQ(SnapRestAngle(350), 350);
  EXPECT_FLOAT_EQ(SnapRestAngle(350.5f), 0);
}

// The whole shell with the decrypter started through the game flow, played by taps.
class DecrypterTest : public ShellGameTest {
 protected:
  void Begin(std::vector<DecrypterLayout> layouts, uint64_t seed = 7) {
    Random::SeedGlobal(seed);
    Scene& scene = OpenShell(GameType::Decrypter, kFixture);
    scene.RegisterTemplate(kFixture,
                           [layouts](Scene&) { return BuildDecrypterTemplate(kFixture, layouts); });
    StartGame();
    controller = DecrypterController::Instance();
    ASSERT_NE(controller, nullptr);
    controller->rotateAudio = turn;
    controller->winAudio = win;
    Frame();  // the layout choice and the start turns
  }

  DecrypterItem* Item(const std::string& id) const {
    SceneObject* o = shell->scene->Find(id + "Item");
    return o ? o->GetComponent<DecrypterItem>() : nullptr;
  }
  RectTransform* Piece(const std::string& id) const { return Item(id)->rectTransform; }
  float Angle(const std::string& id) const { return Piece(id)->LocalEulerAngles().z; }
  void SetAngle(const std::string& id, float degrees) {
    Piece(id)->SetLocalEulerAngles({0, 0, degrees});
  }
  bool ButtonOn(const std::string& id) const {
    return Item(id)->GameObject()->GetComponent<Button>()->Enabled();
  }
  Color Colour(const std::string& id) const {
    return Item(id)->GameObject()->Parent()->GetComponent<Image>()->color;
  }
  // A press and a release at the piece's centre through the UI (two frames).
  using ShellGameTest::Tap;
  void Tap(const std::string& id) { Tap(test::CentreOf(Item(id)->GameObject())); }
  // Frames until no piece turns any more.
  void FinishTurns() {
    for (int i = 0; i < 120; ++i) {
      bool turning = false;
      for (const Ref<SceneObject>& o : controller->objectList)
        turning = turning || o->GetComponent<DecrypterItem>()->Turning();
      if (!turning)
        return;
      Frame();
    }
    FAIL() << "a turn did not end";
  }
  void TapAndFinish(const std::string& id) {
    Tap(id);
    FinishTurns();
  }
  int Playing(const std::shared_ptr<AudioClip>& clip) const { return shell->PlayingSfx(clip); }

  DecrypterController* controller = nullptr;
  std::shared_ptr<AudioClip> turn = MakeClip("turn", 60);
  std::shared_ptr<AudioClip> win = MakeClip("win", 60);
};

TEST_F(DecrypterTest, TheTapTurnShrinksToPointFourTurnsSixtyAndSnapsAbove350) {
  Begin({Layout(kPair)});
  struct Case {
    float start, rest;
  };
  for (const Case& k : {Case{0, 60}, Case{290, 350}, Case{295, 0}, Case{300, 0}, Case{330, 30}}) {
    SetAngle("a", k.start);
    SetAngle("b", 120);  // never in place together with a, so no win ends the table early
    Item("a")->OnClick();
    EXPECT_FALSE(ButtonOn("a")) << "locked while it turns";
    float smallest = 1, angleAtSmallest = -1;
    while (Item("a")->Turning()) {
      Frame();
      const float s = Piece("a")->LocalScale().x;
      if (s < smallest) {
        smallest = s;
        angleAtSmallest = Angle("a");
      }
    }
    Frame();  // the end of the turn
    EXPECT_FLOAT_EQ(smallest, 0.4f) << k.start;
    EXPECT_FLOAT_EQ(angleAtSmallest, NormalizeAngle(k.start + 30)) << "half way at the smallest";
    EXPECT_FLOAT_EQ(Piece("a")->LocalScale().x, 1);
    EXPECT_FLOAT_EQ(Angle("a"), k.rest) << k.start;
    EXPECT_FLOAT_EQ(AngleAfterTap(k.start), k.rest);
    EXPECT_TRUE(ButtonOn("a"));
  }
  EXPECT_EQ(Playing(turn), 5);  // one turn sound per tap
  EXPECT_EQ(Wins(), 0);
}

TEST_F(DecrypterTest, TheStartTurnIsOneToFourSixthsAndNeverTheAuthoredAngle) {
  // Pieces authored at 0 and at 120 degrees.
  const DecrypterLayout layout = Layout(R"({"name": "Turned", "pieces": [
    {"id": "z", "cell": [0, 0], "arrows": [3], "neighbours": ["t"]},
    {"id": "t", "cell": [0, 1], "arrows": [3], "angle": 120, "neighbours": ["z"]}]})");
  std::map<std::string, std::set<int>> seen;
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    Begin({layout}, seed);
    for (const auto& [id, authored] : {std::pair<std::string, float>{"z", 0}, {"t", 120}}) {
      const int turned = static_cast<int>(std::lround(NormalizeAngle(Angle(id) - authored)));
      EXPECT_TRUE(turned == 60 || turned == 120 || turned == 180 || turned == 240)
          << id << " turned by " << turned << " with seed " << seed;
      seen[id].insert(turned);
    }
    TearDown();
  }
  EXPECT_EQ(seen["z"], (std::set<int>{60, 120, 180, 240}));
  EXPECT_EQ(seen["t"], (std::set<int>{60, 120, 180, 240}));
}

TEST_F(DecrypterTest, OnlyTheChosenLayoutIsShownAndRegisters) {
  const std::vector<DecrypterLayout> layouts = {
      Layout(R"({"name": "L0", "pieces": [{"id": "a0", "cell": [0, 0], "arrows": [0],
                 "neighbours": []}]})"),
      Layout(R"({"name": "L1", "pieces": [{"id": "b0", "cell": [0, 0], "arrows": [0],
                 "neighbours": []}, {"id": "b1", "cell": [1, 0], "arrows": [0],
                 "neighbours": []}]})"),
      Layout(R"({"name": "L2", "pieces": [{"id": "c0", "cell": [0, 0], "arrows": [0],
                 "neighbours": []}, {"id": "c1", "cell": [1, 0], "arrows": [0],
                 "neighbours": []}, {"id": "c2", "cell": [2, 0], "arrows": [0],
                 "neighbours": []}]})")};
  std::set<int> chosen;
  for (uint64_t seed = 1; seed <= 30; ++seed) {
    Begin(layouts, seed);
    const int index = controller->randomIndex;
    ASSERT_GE(index, 0);
    ASSERT_LT(index, 3);
    chosen.insert(index);
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(controller->gameVersions[static_cast<size_t>(i)]->ActiveSelf(), i == index);
    ASSERT_EQ(controller->objectList.size(), static_cast<size_t>(index + 1));
    for (const Ref<SceneObject>& o : controller->objectList)
      EXPECT_EQ(o->Parent()->Parent(), controller->gameVersions[static_cast<size_t>(index)].Get());
    TearDown();
  }
  EXPECT_EQ(chosen, (std::set<int>{0, 1, 2}));
}

TEST_F(DecrypterTest, NoCheckBeforeTheFirstTurnEndsThenTheWinLocksEverything) {
  Begin({Layout(kFree)});
  for (int i = 0; i < 60; ++i)
    Frame();
  EXPECT_TRUE(Item("f1")->IsDone());
  EXPECT_TRUE(Item("f2")->IsDone());
  EXPECT_FALSE(controller->solved) << "in place from the start, but no turn has ended";
  EXPECT_EQ(Wins(), 0);
  EXPECT_TRUE(ButtonOn("f1"));
  EXPECT_FALSE(shell->scene->Find("f1Check")->ActiveSelf());

  Tap("f1");
  EXPECT_TRUE(Item("f1")->Turning());
  EXPECT_EQ(Wins(), 0) << "not while it turns";
  FinishTurns();
  EXPECT_TRUE(controller->solved);
  EXPECT_EQ(Wins(), 1);
  EXPECT_EQ(shell->save->PlayCount(), 1);
  EXPECT_TRUE(shell->winCanvas->ActiveSelf());
  EXPECT_EQ(Playing(win), 1);
  for (const char* id : {"f1", "f2"}) {
    EXPECT_EQ(Colour(id), Color::Green()) << id;
    EXPECT_FALSE(ButtonOn(id)) << id;
    EXPECT_TRUE(shell->scene->Find(std::string(id) + "Check")->ActiveSelf()) << id;
  }

  // After the win a tap changes nothing.
  const float before = Angle("f2");
  Tap("f2");
  for (int i = 0; i < 30; ++i)
    Frame();
  EXPECT_FLOAT_EQ(Angle("f2"), before);
  EXPECT_EQ(Playing(turn), 1);
  EXPECT_EQ(Wins(), 1);
}

TEST_F(DecrypterTest, APieceWithNoNeighboursNeverBlocksTheWin) {
  Begin({Layout(kPointerAndFree)});
  // The free piece is in place at every angle.
  for (int k = 0; k < 6; ++k) {
    SetAngle("f", 60.0f * static_cast<float>(k));
    EXPECT_TRUE(Item("f")->IsDone()) << k;
  }
  SetAngle("f", 180);
  SetAngle("p", 240);  // two taps from pointing at the dot
  TapAndFinish("p");
  EXPECT_FALSE(Item("p")->IsDone());
  EXPECT_EQ(Wins(), 0);
  EXPECT_TRUE(ButtonOn("p"));
  TapAndFinish("p");
  EXPECT_FLOAT_EQ(Angle("p"), 0);
  EXPECT_EQ(Wins(), 1);
  EXPECT_EQ(Colour("f"), Color::Green());
}

TEST_F(DecrypterTest, ACheckDuringAnotherTurnSeesItHalfWayAndItsOwnCheckDecides) {
  Begin({Layout(kPair)});
  SetAngle("a", 300);  // each one tap from pointing at the other
  SetAngle("b", 300);
  Tap("a");
  for (int i = 0; i < 6; ++i)
    Frame();
  Tap("b");  // b starts eight frames after a, so a's turn ends with b far from its end
  while (Item("a")->Turning())
    Frame();  // a's turn ends and checks: b is still on its way
  EXPECT_TRUE(Item("a")->IsDone());
  EXPECT_TRUE(Item("b")->Turning());
  EXPECT_FALSE(Item("b")->IsDone()) << Angle("b");
  EXPECT_FALSE(controller->solved);
  EXPECT_TRUE(ButtonOn("a"));
  FinishTurns();
  Frame();
  EXPECT_TRUE(controller->solved) << "b's own check sees it in place";
  EXPECT_EQ(Wins(), 1);
  EXPECT_FALSE(ButtonOn("a"));
  EXPECT_FALSE(ButtonOn("b"));
}

TEST_F(DecrypterTest, APieceStillTurningAtTheWinEndsLockedWithoutASecondWin) {
  Begin({Layout(kFree)});
  Tap("f1");
  Tap("f2");  // two frames behind f1, so f1's check wins while f2 turns
  while (Item("f1")->Turning())
    Frame();
  Frame();
  ASSERT_TRUE(controller->solved);
  ASSERT_TRUE(Item("f2")->Turning());
  EXPECT_EQ(Wins(), 1);

  FinishTurns();  // f2's turn ends and checks a board that is still in place
  for (int i = 0; i < 10; ++i)
    Frame();
  EXPECT_EQ(Wins(), 1);
  EXPECT_EQ(shell->save->PlayCount(), 1);
  EXPECT_EQ(Playing(win), 1);
  EXPECT_FALSE(ButtonOn("f2")) << "it stays locked like every other piece";
}

TEST_F(DecrypterTest, WithoutTheGameControllerASolvedBoardStillLocksAndTurnsGreen) {
  Begin({Layout(kFree)});
  GameController::ResetSlotForTests();
  shell->scene->Destroy(shell->gc->GameObject());
  Frame();
  ASSERT_EQ(GameController::Instance(), nullptr);
  TapAndFinish("f2");
  Frame();
  EXPECT_TRUE(controller->solved);
  EXPECT_EQ(Colour("f1"), Color::Green());
  EXPECT_FALSE(ButtonOn("f1"));
  EXPECT_EQ(Wins(), 0);
}

// Every shipped layout, built as the app builds it: the scene's in-place test agrees with the
// solver's model at every angle of every piece, and the authored angles are the solution.
TEST(DecrypterLayouts, TheSceneAndTheSolverAgreeOnEveryShippedPiece) {
  ResetAllSingletonSlotsForTests();
  const std::vector<DecrypterLayout> layouts = LoadDecrypterLayouts(DecrypterLayoutsFolder());
  ASSERT_GE(layouts.size(), 3u);
  test::UiScene ui(1080, 1920);
  ui.scene.Add(BuildDecrypterTemplate(kDecrypterTemplate, layouts));
  ui.scene.Frame(kFrame);
  auto* controller = DecrypterController::Instance();
  ASSERT_NE(controller, nullptr);
  for (const Ref<SceneObject>& root : controller->gameVersions)
    root->SetActive(true);

  for (const DecrypterLayout& layout : layouts) {
    const DecrypterBoardModel board = DecrypterModel(layout);
    for (size_t i = 0; i < layout.pieces.size(); ++i) {
      const DecrypterPieceData& p = layout.pieces[i];
      SceneObject* piece =
          controller->gameVersions[static_cast<size_t>(&layout - &layouts[0])]->FindChild(p.id);
      ASSERT_NE(piece, nullptr) << layout.name << "/" << p.id;
      auto* item = piece->Child(0)->GetComponent<DecrypterItem>();
      ASSERT_NE(item, nullptr);
      ASSERT_EQ(item->directions.size(), p.arrows.size());
      ASSERT_EQ(item->neightbours.size(), p.neighbours.size());
      for (int k = 0; k < 6; ++k) {
        const float a = NormalizeAngle(static_cast<float>(p.angle + 60 * k));
        piece->GetComponent<RectTransform>()->SetLocalEulerAngles({0, 0, a});
        EXPECT_EQ(item->IsDone(), PieceInPlaceAt(board, i, a))
            << layout.name << "/" << p.id << " at " << a;
        if (k == 0) {
          EXPECT_TRUE(item->IsDone()) << layout.name << "/" << p.id << " is authored solved";
        }
      }
    }
  }
  ResetAllSingletonSlotsForTests();
}

// A piece may carry arrows on neighbouring edges, 60 degrees apart: each arrow's picture, where
// the piece places it, keeps inside its own edge's wedge with room to spare, so two never merge
// into one shape.
TEST(DecrypterLayouts, TheArrowPictureStaysInsideItsEdgesWedge) {
  RgbaPixels px;
  std::string error;
  ASSERT_TRUE(RasteriseSvgFile(
      std::filesystem::path(TB_BINARY_DIR) / "assets/sprites/piece_arrow.svg", px, &error))
      << error;
  ASSERT_GT(px.width, 0);
  const float scale = kDecrypterArrowSize / static_cast<float>(px.width);
  float widest = 0;  // degrees off the arrow's own direction, seen from the piece's centre
  int drawn = 0;
  for (int y = 0; y < px.height; ++y)
    for (int x = 0; x < px.width; ++x) {
      if (px.At(x, y)[3] < 16)
        continue;  // the faintest edge shading
      ++drawn;
      const float across = (static_cast<float>(x) + 0.5f - px.width / 2.0f) * scale;
      const float out =
          kDecrypterArrowDistance + (px.height / 2.0f - static_cast<float>(y) - 0.5f) * scale;
      ASSERT_GT(out, 0) << "the arrow reaches past the piece's centre at " << x << "," << y;
      widest = std::max(widest, std::atan2(std::fabs(across), out) * 57.29578f);
    }
  EXPECT_GT(drawn, 0);
  // Half the 60 degrees between edges, less a gap that shows at phone size.
  EXPECT_LT(widest, 27.0f);
}

TEST(DecrypterLayouts, BadLayoutsNameTheFileAndTheField) {
  struct Case {
    const char* json;
    const char* field;
    const char* says;
  };
  const Case cases[] = {
      {R"({"name": "X", "pieces": []})", "\"pieces\"", "1 to 10"},
      {R"({"name": "X", "pieces": [{"id": "a", "cell": [5, 0], "arrows": [0],
          "neighbours": []}]})",
       "\"pieces[0].cell\"", "column 5"},
      {R"({"name": "X", "pieces": [{"id": "a", "cell": [0, 0], "arrows": [6],
          "neighbours": []}]})",
       "\"pieces[0].arrows\"", "outside 0..5"},
      {R"({"name": "X", "pieces": [{"id": "a", "cell": [0, 0], "arrows": [1, 1],
          "neighbours": []}]})",
       "\"pieces[0].arrows\"", "twice"},
      {R"({"name": "X", "pieces": [{"id": "a", "cell": [0, 0], "arrows": [0], "angle": 45,
          "neighbours": []}]})",
       "\"pieces[0].angle\"", "0, 60, 120"},
      {R"({"name": "X", "pieces": [{"id": "a", "cell": [0, 0], "arrows": [0],
          "neighbours": ["ghost"]}]})",
       "\"pieces[0].neighbours\"", "\"ghost\""},
      {R"({"name": "X", "pieces": [{"id": "a", "cell": [0, 0], "arrows": [0],
          "neighbours": ["a"]}]})",
       "\"pieces[0].neighbours\"", "itself"},
      {R"({"name": "X", "pieces": [{"id": "a", "cell": [0, 0], "arrows": [0],
          "neighbours": []}], "marks": [{"id": "a", "cell": [1, 0]}]})",
       "\"marks[0].id\"", "twice"},
      {R"({"name": "X", "pieces": [{"id": "a", "cell": [0, 0], "arrows": [0],
          "neighbours": []}], "marks": [{"id": "m", "cell": [0, 0]}]})",
       "\"marks[0].cell\"", "taken twice"},
      {R"({"name": "X", "pieces": [{"id": "a", "cell": [0, 0], "arrows": [0],
          "neighbors": []}]})",
       "neighbors", ""},
      // Pieces that are never in place, so the board is never won.
      {R"({"name": "X", "pieces": [{"id": "x", "cell": [0, 0], "arrows": [0],
          "neighbours": ["y", "z"]}], "marks": [{"id": "y", "cell": [0, 1]},
          {"id": "z", "cell": [1, 0]}]})",
       "\"pieces[0].neighbours\"", "2 neighbours but only 1 arrow"},
      {R"({"name": "X", "pieces": [{"id": "x", "cell": [0, 0], "arrows": [0, 1, 2, 3, 4, 5],
          "neighbours": ["d"]}], "marks": [{"id": "d", "cell": [1, 2]}]})",
       "\"pieces[0].neighbours\"", "never in place"},
      {R"({"name": "X", "pieces": [{"id": "x", "cell": [1, 1], "arrows": [0, 1],
          "neighbours": ["u", "v"]}], "marks": [{"id": "u", "cell": [1, 0]},
          {"id": "v", "cell": [1, 2]}]})",
       "\"pieces[0].neighbours\"", "at no turn do the arrows of \"x\""},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(TryLoad([&] { Layout(c.json); }, &error)) << c.json;
    EXPECT_NE(error.find("fixture.json"), std::string::npos) << error;
    EXPECT_NE(error.find(c.field), std::string::npos) << error;
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
}

// The shortest win by a search over whole-board states: a tap turns one piece, and the board is
// won when every piece is in place after a tap ends.
int SearchWorstTaps(const DecrypterBoardModel& board) {
  const size_t n = board.pieces.size();
  auto won = [&](const std::vector<int>& turns) {
    for (size_t i = 0; i < n; ++i)
      if (!PieceInPlaceAt(
              board, i,
              NormalizeAngle(board.pieces[i].authoredAngle + 60.0f * static_cast<float>(turns[i]))))
        return false;
    return true;
  };
  int worst = -1;
  std::vector<int> start(n, 1);
  for (;;) {
    std::map<std::vector<int>, int> depth{{start, 0}};
    std::deque<std::vector<int>> queue{start};
    int found = -1;
    while (!queue.empty() && found < 0) {
      const std::vector<int> s = queue.front();
      queue.pop_front();
      for (size_t i = 0; i < n && found < 0; ++i) {
        std::vector<int> next = s;
        next[i] = (next[i] + 1) % 6;
        const int d = depth[s] + 1;
        if (won(next))
          found = d;
        else if (depth.emplace(next, d).second)
          queue.push_back(next);
      }
    }
    if (found < 0)
      return -1;
    worst = std::max(worst, found);
    size_t i = 0;
    while (i < n && ++start[i] == 5)
      start[i++] = 1;
    if (i == n)
      return worst;
  }
}

TEST(DecrypterSolver, TheShortestWinMatchesASearchOverWholeBoards) {
  const char* boards[] = {
      kPair,
      kPointerAndFree,
      // A three-way piece is in place at three angles, so some starts are solved already and
      // still need a tap and a way back.
      R"({"name": "Three", "pieces": [{"id": "y", "cell": [0, 1], "arrows": [0, 2, 4],
          "neighbours": ["d"]}], "marks": [{"id": "d", "cell": [0, 0]}]})",
      // A straight piece between two dots is in place at two angles.
      R"({"name": "Line", "pieces": [
          {"id": "s", "cell": [1, 1], "arrows": [0, 3], "neighbours": ["u", "v"]},
          {"id": "w", "cell": [0, 1], "arrows": [4], "angle": 60, "neighbours": ["s"]}],
          "marks": [{"id": "u", "cell": [1, 0]}, {"id": "v", "cell": [1, 2]}]})",
  };
  for (const char* json : boards) {
    const DecrypterBoardModel board = DecrypterModel(Layout(json));
    const DecrypterSolution solution = SolveBoard(board);
    ASSERT_TRUE(solution.solvable) << json << solution.problem;
    EXPECT_EQ(solution.worstTaps, SearchWorstTaps(board)) << json;
    int planned = 0;
    for (int t : solution.worstPlan)
      planned += t;
    EXPECT_EQ(planned, solution.worstTaps);
  }
  EXPECT_EQ(SolveBoard(DecrypterModel(Layout(kPair))).worstTaps, 10);  // 5 taps each from 60
}

TEST(DecrypterSolver, SaysNoToABoardThatCannotBeSolved) {
  // The loader refuses these boards, so each is loaded without its piece's neighbours and given
  // them afterwards: the solver must say no on its own.
  struct Board {
    const char* json;
    std::vector<std::string> neighbours;
  };
  const Board boards[] = {
      // One arrow cannot point two ways.
      {R"({"name": "TwoWays", "pieces": [{"id": "x", "cell": [0, 0], "arrows": [0],
          "neighbours": []}], "marks": [{"id": "y", "cell": [0, 1]},
          {"id": "z", "cell": [1, 0]}]})",
       {"y", "z"}},
      // The dot is off every edge direction of the piece.
      {R"({"name": "OffLine", "pieces": [{"id": "x", "cell": [0, 0], "arrows": [0, 1, 2, 3, 4, 5],
          "neighbours": []}], "marks": [{"id": "d", "cell": [1, 2]}]})",
       {"d"}},
  };
  for (const Board& b : boards) {
    const char* json = b.json;
    DecrypterLayout layout = Layout(json);
    layout.pieces[0].neighbours = b.neighbours;
    const DecrypterSolution solution = SolveBoard(DecrypterModel(layout));
    EXPECT_FALSE(solution.solvable) << json;
    EXPECT_NE(solution.problem.find("\"x\""), std::string::npos) << solution.problem;
  }
}

TEST(DecrypterSolver, FindsABoardThatLooksLinkedButIsNotWonOrTheOtherWayRound) {
  // A spare arrow: the piece is won while it points into nothing.
  const DecrypterBoardModel spare = DecrypterModel(Layout(R"({"name": "Spare", "pieces": [
      {"id": "p", "cell": [0, 1], "arrows": [0, 3], "neighbours": ["d"]}],
      "marks": [{"id": "d", "cell": [0, 0]}]})"));
  const auto spareTurn = FindMisleadingTurn(spare);
  ASSERT_TRUE(spareTurn.has_value());
  EXPECT_TRUE(spareTurn->won);
  // Two pieces that meet, while the first one's neighbour is the dot another piece meets.
  const DecrypterBoardModel strangers = DecrypterModel(Layout(R"({"name": "Strangers", "pieces": [
      {"id": "a", "cell": [0, 0], "arrows": [3], "neighbours": ["m"]},
      {"id": "b", "cell": [0, 1], "arrows": [0], "neighbours": ["a"]},
      {"id": "c", "cell": [2, 0], "arrows": [2], "neighbours": ["m"]}],
      "marks": [{"id": "m", "cell": [1, 0]}]})"));
  const auto strangerTurn = FindMisleadingTurn(strangers);
  ASSERT_TRUE(strangerTurn.has_value());
  EXPECT_FALSE(strangerTurn->won);
  EXPECT_EQ(strangerTurn->taps, (std::vector<int>{0, 0, 0}));
  EXPECT_FALSE(FindMisleadingTurn(DecrypterModel(Layout(kPair))).has_value());
}

}  // namespace
}  // namespace tb
