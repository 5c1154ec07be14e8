// The slider: the drag rules, the drag through the real pointer (nearest side, probes, the
// half-cell pull, a cell a frame, diagonal drags), the one win and the input closing after the
// run's result, the layout choice, the layout files, the solver, and the shipped templates.
#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "content/slider/slider_content.h"
#include "content/slider/slider_layouts.h"
#include "engine/core/random.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/world/camera.h"
#include "engine/world/sprite_renderer.h"
#include "games/slider/slider_controller.h"
#include "games/slider/slider_item.h"
#include "games/slider/slider_rules.h"
#include "games/slider/slider_solver.h"
#include "tests/engine/log_capture.h"
#include "tests/games/shell_game_test.h"
#include "tests/shell/shell_scene.h"

namespace tb {
namespace {

constexpr const char* kFixture = "SliderFixture";

SliderLayout Layout(const std::string& json) {
  return ParseSliderLayout(AssetReader::FromText(json, "fixture.json"));
}

TEST(SliderRules, NearestSideTiesToTheLowerIndexAndPullsNeedHalfACell) {
  // Markers of a 1x1 block at the origin: Top, Bot, Right, Left.
  const std::array<Vec3, 4> markers{Vec3{0, 0.5f}, Vec3{0, -0.5f}, Vec3{0.5f, 0}, Vec3{-0.5f, 0}};
  struct Case {
    Vec3 pointer;
    SliderSide side;
  } cases[] = {
      {{0, 3}, SliderSide::Top},      {{0.2f, -3}, SliderSide::Bot},
      {{3, 0.4f}, SliderSide::Right}, {{-3, -0.4f}, SliderSide::Left},
      {{2, 2}, SliderSide::Top},    // Top and Right equally near: Top has the lower index
      {{2, -2}, SliderSide::Bot},   // Bot before Right
      {{-2, -2}, SliderSide::Bot},  // Bot before Left
      {{0, 0}, SliderSide::Top},    // all four tie
  };
  for (const Case& c : cases)
    EXPECT_EQ(NearestSide(markers, c.pointer), c.side) << c.pointer.x << "," << c.pointer.y;

  const Vec3 centre{0, 0}, right{0.5f, 0};
  EXPECT_TRUE(PullsFarEnough(centre, right, {1.0f, 0}, 1));  // exactly half a cell beyond
  EXPECT_FALSE(PullsFarEnough(centre, right, {1.0f - 1e-4f, 0}, 1));
  EXPECT_TRUE(PullsFarEnough(centre, right, {1.5f, 3}, 1));    // any direction, by distance
  EXPECT_TRUE(PullsFarEnough(centre, Vec3{1, 0}, {3, 0}, 2));  // a 2-cell grid needs a cell
  EXPECT_FALSE(PullsFarEnough(centre, Vec3{1, 0}, {1.9f, 0}, 2));

  EXPECT_TRUE(ReachedExit({2, 0}, {2.4f, 0}, 1));
  EXPECT_FALSE(ReachedExit({2, 0}, {2.5f, 0}, 1));  // exactly half a cell away is not there
  EXPECT_FALSE(ReachedExit({2, 0}, {2, -0.6f}, 1));
}

// An open board for drags: a 1x1 block "P" in the middle, the main block "S" in the corner
// opposite the door.
const char* kOpen = R"({"name": "Open", "main": "S", "grid": [
  "#######",
  "#....S#",
  "#.....#",
  "#..P..#",
  "#.....#",
  "#.....#",
  "#_#####"]})";
// The main block three cells from the door, a wide block W with a 1x1 block over its right half.
const char* kProbe = R"({"name": "Probe", "main": "S", "grid": [
  "######",
  "#..A.#",
  "#.WW.#",
  "#....#",
  "#S..._",
  "######"]})";

// The whole shell with a slider template started through the game flow.
class SliderTest : public ShellGameTest {
 protected:
  void Begin(std::vector<SliderLayout> layouts, uint64_t seed = 7, bool testing = false,
             int testingIndex = 0) {
    Random::SeedGlobal(seed);
    Scene& scene = OpenShell(GameType::Slider, kFixture, Pieces::InWorld);
    scene.RegisterTemplate(kFixture,
                           [layouts](Scene&) { return BuildSliderTemplate(kFixture, layouts); });
    StartGame();
    controller = SliderController::LiveInstance();
    ASSERT_NE(controller, nullptr);
    controller->Testing = testing;
    controller->testingIndex = testingIndex;
    controller->tapAudio = tap;
    Frame();  // the layout choice
  }

  std::string Held() const {
    SceneObject* o = controller->currentObject.Get();
    return o ? o->Name() : "";
  }
  SceneObject* Block(const std::string& id) const { return shell->scene->Find(id, true); }
  SliderItem* Item(const std::string& id) const {
    SceneObject* o = Block(id);
    return o ? o->GetComponent<SliderItem>() : nullptr;
  }
  Vec2 At(const std::string& id) const { return Block(id)->GetTransform().Position().XY(); }
  Vec2 Screen(Vec2 world) const {
    return Camera::Main(*shell->scene)->WorldToScreenPoint({world.x, world.y, 0}).XY();
  }
  // Pointer events at world points, a frame each.
  void Press(Vec2 world) { ShellGameTest::Press(Screen(world)); }
  void Move(Vec2 world) { ShellGameTest::Move(Screen(world)); }
  void Release(Vec2 world) { ShellGameTest::Release(Screen(world)); }
  // A whole drag: press on the block, move to `to`, `frames` frames held, release there.
  void Drag(const std::string& id, Vec2 to, int frames = 4) {
    Press(At(id));
    Move(to);
    for (int i = 1; i < frames; ++i)
      Frame();
    Release(to);
  }

  SliderController* controller = nullptr;
  std::shared_ptr<AudioClip> tap = MakeClip("tap", 60);
};

TEST_F(SliderTest, APullOfExactlyHalfACellBeyondTheMarkerMovesTheBlockAHairLessDoesNot) {
  Begin({Layout(kOpen)});
  const Vec2 start = At("P");
  ASSERT_EQ(controller->Distance(), 1.0f);
  struct Case {
    Vec2 pointer;  // from the block's centre
    bool moves;
    Vec2 step;
  } cases[] = {
      {{1.0f, 0}, true, {1, 0}},      {{1.0f - 1e-4f, 0}, false, {0, 0}},
      {{0, -1.0f}, true, {0, -1}},    {{0, -(1.0f - 1e-4f)}, false, {0, 0}},
      {{-1.0f, 0.1f}, true, {-1, 0}}, {{0.1f, 0.9f}, false, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.pointer.x << "," << c.pointer.y);
    Block("P")->GetTransform().SetPosition({start.x, start.y, 0});
    const int before = shell->PlayingSfx(tap);
    EXPECT_EQ(Item("P")->ChangePos({start.x + c.pointer.x, start.y + c.pointer.y, 0}, 1), c.moves);
    EXPECT_TRUE(Item("P")->canMove);  // the side was free either way
    EXPECT_EQ(At("P"), start + c.step);
    EXPECT_EQ(shell->PlayingSfx(tap), before + (c.moves ? 1 : 0));  // the sound of every cell
  }
}

TEST_F(SliderTest, OneHittingProbeClosesTheSideWhileItsOtherProbesAreFree) {
  Begin({Layout(kProbe)});
  SliderItem* wide = Item("W");
  ASSERT_EQ(wide->topRays.size(), 2u);
  const Vec2 start = At("W");
  // A lies over W's right cell only: the right probe hits, the left one is free.
  const Vec2 up{start.x, start.y + 3};
  EXPECT_FALSE(wide->ChangePos({up.x, up.y, 0}, 1));
  EXPECT_FALSE(wide->canMove);
  EXPECT_EQ(At("W"), start);
  // Through the real pointer as well: held, pulled up, stays.
  Drag("W", up);
  EXPECT_EQ(At("W"), start);
  // With A moved aside the side opens.
  Drag("A", At("A") + Vec2(1.75f, 0));
  EXPECT_EQ(At("A"), start + Vec2(1.5f, 1));
  EXPECT_TRUE(wide->ChangePos({up.x, up.y, 0}, 1));
  EXPECT_EQ(At("W"), start + Vec2(0, 1));
}

TEST_F(SliderTest, EveryProbeReachesHalfACell) {
  Begin({Layout(kOpen)});
  SliderItem* p = Item("P");
  ASSERT_EQ(p->rightRays.size(), 1u);
  const Vec2 start = At("P");
  const float origin = p->rightRays[0]->GetTransform().Position().x;
  // A thin post whose near face is just inside, then just beyond, half a cell from the probe.
  SceneObject* post = shell->scene->CreateObject("Post");
  auto* box = post->AddComponent<BoxCollider2D>();
  box->size = {0.02f, 0.5f};
  struct Case {
    float gap;
    bool moves;
  } cases[] = {{0.49f, false}, {0.51f, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gap);
    Block("P")->GetTransform().SetPosition({start.x, start.y, 0});
    post->GetTransform().SetPosition({origin + c.gap + 0.01f, start.y, 0});
    EXPECT_EQ(p->ChangePos({start.x + 2, start.y, 0}, 1), c.moves);
    EXPECT_EQ(p->canMove, c.moves);
  }
}

TEST_F(SliderTest, HoldingMovesACellAFrameUntilThePointerIsCloseOrTheSideBlocked) {
  Begin({Layout(kOpen)});
  const Vec2 start = At("P");  // column 2 of 5; the frame is two cells to its right
  Press(start);
  EXPECT_EQ(Held(), "P");
  Move(start + Vec2(1.75f, 0));  // a cell and three quarters ahead of the centre
  EXPECT_EQ(At("P"), start + Vec2(1, 0));
  Frame();
  EXPECT_EQ(At("P"), start + Vec2(1, 0)) << "less than half a cell beyond the marker now";
  Move(start + Vec2(9, 0));  // far beyond the frame
  EXPECT_EQ(At("P"), start + Vec2(2, 0));
  Frame();
  EXPECT_EQ(At("P"), start + Vec2(2, 0)) << "the frame closes the side";
  Release(start + Vec2(9, 0));
  Move(start + Vec2(-9, 0));
  EXPECT_EQ(At("P"), start + Vec2(2, 0)) << "released: nothing is held";
}

TEST_F(SliderTest, ADiagonalDragMovesAlongOneAxisAtATime) {
  Begin({Layout(kOpen)});
  Vec2 last = At("P");
  Press(last);
  Move(last + Vec2(2.6f, 2.0f));
  int moved = 0;
  for (int f = 0; f < 8; ++f) {
    const Vec2 now = At("P");
    const Vec2 d = now - last;
    EXPECT_TRUE(d == Vec2(0, 0) || d == Vec2(1, 0) || d == Vec2(0, 1)) << d.x << "," << d.y;
    moved += d == Vec2(0, 0) ? 0 : 1;
    last = now;
    Frame();
  }
  EXPECT_GE(moved, 3);  // it got there in straight single steps
}

TEST_F(SliderTest, PressingAWallOrTheFloorHoldsNothing) {
  Begin({Layout(kProbe)});
  const Vec2 w = At("W");
  for (Vec2 press : {Vec2(-2.2f, 0), w + Vec2(-1, -1)}) {  // the frame, an empty cell
    Press(press);
    EXPECT_EQ(Held(), "");
    Move(w + Vec2(0, -3));
    Release(w + Vec2(0, -3));
    EXPECT_EQ(At("W"), w);
  }
}

TEST_F(SliderTest, TheMainBlockWinsOnArrivalOnceAndTheBoardThenTakesNoInput) {
  LogCapture log;
  Begin({Layout(kProbe)});
  SliderItem* main = Item("S");
  ASSERT_TRUE(main->EndItem);
  const Vec2 start = At("S");
  // Dragged far right it slides a cell a frame and wins on arrival, during the drag.
  Press(start);
  Move(start + Vec2(8, 0));
  EXPECT_EQ(At("S"), start + Vec2(1, 0));
  EXPECT_EQ(Wins(), 0);
  Frame();
  EXPECT_EQ(At("S"), start + Vec2(2, 0));
  Frame();
  EXPECT_EQ(At("S"), start + Vec2(3, 0));
  EXPECT_EQ(Wins(), 1);
  EXPECT_TRUE(controller->won);
  EXPECT_TRUE(shell->winCanvas->ActiveSelf());
  EXPECT_EQ(Block("S")->GetComponent<SpriteRenderer>()->color, Color::Green());
  EXPECT_TRUE(main->solvedMark->ActiveSelf());
  EXPECT_EQ(Held(), "") << "the win lets go";

  // Off the exit and back again, through the pointer: nothing moves, nothing more is won.
  Move(start);
  Release(start);
  Drag("S", start);
  Drag("S", start + Vec2(8, 0));
  EXPECT_EQ(At("S"), start + Vec2(3, 0));
  // Moved by hand and back: the controller's own guard still counts one win.
  const Vec2 exit = At("S");
  Block("S")->GetTransform().SetPosition({exit.x - 1, exit.y, 0});
  EXPECT_TRUE(main->ChangePos({exit.x + 1, exit.y, 0}, 1));
  controller->Win();
  EXPECT_EQ(Wins(), 1);
  EXPECT_EQ(shell->save->PlayCount(), 1);
  int winLines = 0;
  for (const auto& line : log.Lines())
    winLines += line.text == "Win";
  EXPECT_EQ(winLines, 1);
}

TEST_F(SliderTest, AfterTimeRunsOutTheBoardTakesNoInput) {
  Begin({Layout(kProbe)});
  shell->gc->OnFail();  // what the countdown's time-up does
  const Vec2 start = At("S");
  Drag("S", start + Vec2(8, 0));
  EXPECT_EQ(At("S"), start);
  EXPECT_EQ(Wins(), 0);
}

TEST_F(SliderTest, ABlockWithoutAnExitNeverWinsWhereverItGoes) {
  Begin({Layout(kOpen)});
  // P wanders left, down to the door's cell and along the bottom row.
  for (Vec2 to : {Vec2(-9, 0), Vec2(0, -9), Vec2(9, 0), Vec2(-9, 0)})
    Drag("P", At("P") + to, 8);
  EXPECT_EQ(At("P"), Vec2(-2, -2));  // the bottom-left cell, where S must go
  EXPECT_EQ(Wins(), 0);
  EXPECT_FALSE(controller->won);
}

TEST_F(SliderTest, OneLayoutIsShownAtRandomOrTheTestingOneEveryTime) {
  const std::vector<SliderLayout> three{Layout(kOpen), Layout(kProbe),
                                        Layout(std::string(kOpen).replace(10, 4, "Open2"))};
  std::set<int> seen;
  for (uint64_t seed = 1; seed <= 12; ++seed) {
    Begin(three, seed);
    seen.insert(controller->chosenIndex);
    for (size_t i = 0; i < three.size(); ++i)
      EXPECT_EQ(controller->games[i]->ActiveSelf(), static_cast<int>(i) == controller->chosenIndex);
    TearDown();
  }
  EXPECT_EQ(seen, (std::set<int>{0, 1, 2}));
  for (uint64_t seed = 1; seed <= 4; ++seed) {
    Begin(three, seed, true, 1);
    EXPECT_EQ(controller->chosenIndex, 1);
    EXPECT_TRUE(controller->games[1]->ActiveSelf());
    TearDown();
  }
  LogCapture log;
  Begin(three, 3, true, 5);  // an index past the layouts shows the first, with an error line
  EXPECT_EQ(controller->chosenIndex, 0);
  EXPECT_EQ(log.Errors().size(), 1u);
}

TEST(SliderLayouts, APictureBecomesCellsBlocksAndTheDoorsSpot) {
  const SliderLayout l = Layout(R"({"name": "Shapes", "main": "K", "grid": [
    "######",
    "#KK.A#",
    "#KK.A#",
    "#BB#.#",
    "#..1.#",
    "#__###"]})");
  const SliderBoard& b = l.board;
  EXPECT_EQ(b.width, 4);
  EXPECT_EQ(b.height, 4);
  ASSERT_EQ(b.blocks.size(), 4u);  // in character order: 1, A, B, K
  EXPECT_EQ(b.blocks[0].id, "1");
  EXPECT_EQ(b.blocks[0].cell, (SliderCell{2, 0}));
  EXPECT_EQ(b.blocks[1].cell, (SliderCell{3, 2}));
  EXPECT_EQ(b.blocks[1].height, 2);
  EXPECT_EQ(b.blocks[2].width, 2);
  EXPECT_EQ(b.blocks[b.mainBlock].id, "K");
  EXPECT_EQ(b.blocks[b.mainBlock].cell, (SliderCell{0, 2}));
  EXPECT_TRUE(b.IsWall(2, 1));
  EXPECT_FALSE(b.IsWall(1, 1));
  EXPECT_EQ(b.exitSide, SliderSide::Bot);
  EXPECT_EQ(b.target, (SliderCell{0, 0}));
  EXPECT_EQ(SliderBlockCentre(b, {0, 2}, 2, 2), (Vec2(-1, 1)));
  EXPECT_EQ(SliderCellOf(b, {-1, 1}, 2, 2), (SliderCell{0, 2}));

  // Doors on the other sides give the spot inside them.
  struct Door {
    std::vector<std::string> grid;
    SliderSide side;
    SliderCell target;
  } doors[] = {
      {{"###__#", "#SS..#", "#..A.#", "######"}, SliderSide::Top, {2, 1}},
      {{"######", "#...S#", "_..A.#", "######"}, SliderSide::Left, {0, 0}},
      {{"######", "#S..._", "#..A.#", "######"}, SliderSide::Right, {3, 1}},
  };
  for (const Door& d : doors) {
    nlohmann::json j = {{"name", "D"}, {"main", "S"}, {"grid", d.grid}};
    const SliderLayout door = Layout(j.dump());
    EXPECT_EQ(door.board.exitSide, d.side) << j.dump();
    EXPECT_EQ(door.board.target, d.target) << j.dump();
  }
}

TEST(SliderLayouts, BadLayoutsNameTheFileAndTheField) {
  struct Case {
    std::vector<std::string> grid;
    std::string main;
    std::string message;  // a part of the error
  } cases[] = {
      {{"#####", "#S.A#", "#####"}, "S", "field \"grid\": needs 4 to 10 rows"},
      {{"#####", "#S.A#", "#...", "#_###"}, "S", "field \"grid[2]\": has 4 characters"},
      {{"#####", "#S.A#", "#..x#", "#..-#", "#_###"}, "S", "field \"grid[3]\": column 3: '-'"},
      {{"#####", "#S.A#", "#.A.#", "#...#", "#_###"}, "S", "block 'A' is not a filled rectangle"},
      {{"######", "#SAAA#", "#.AAA#", "#.AAA#", "#.AAA#", "#_####"}, "S", "block 'A' is 3x4"},
      {{"#####", "#S.A#", "#...#", "#...#", "#####"}, "S", "has no door"},
      {{"#####", "#S.A#", "#...#", "#...#", "_####"}, "S", "cannot take a corner"},
      {{"#####", "#S.A#", "#...#", "#...#", "#_#_#"}, "S", "one unbroken run"},
      {{"#####", "#S.A#", "#...#", "#...#", "#__##"}, "S", "the door is 2 cells long"},
      {{"#####", "#S.A#", "#...#", "#...#", "#_###"}, "Q", "field \"main\": block 'Q'"},
      {{"#####", "#S.A#", "#...#", "#...#", "#_###"}, "SS", "field \"main\": must be one"},
      {{"#####", "#S..#", "#...#", "#...#", "#_###"}, "S", "at least one other block"},
      {{"#####", "#A..#", "#...#", "#S..#", "#_###"}, "S", "starts at the door"},
      {{"#####", "#SA.#", "#...#", "#...#", "####_"}, "S", "cannot take a corner"},
  };
  for (const Case& c : cases) {
    nlohmann::json j = {{"name", "Bad"}, {"main", c.main}, {"grid", c.grid}};
    SCOPED_TRACE(j.dump());
    std::string error;
    EXPECT_FALSE(TryLoad([&] { Layout(j.dump()); }, &error));
    EXPECT_NE(error.find("fixture.json: "), std::string::npos) << error;
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
  std::string error;
  EXPECT_FALSE(TryLoad(
      [&] { Layout(R"({"name": "X", "main": "S", "grid": ["#####"], "walls": 1})"); }, &error));
  EXPECT_NE(error.find("walls"), std::string::npos) << error;
}

// A plain breadth-first search over exact arrangements (no blocks treated as alike), to check
// the solver's shortcuts against.
int PlainFewestSteps(const SliderBoard& board) {
  std::map<SliderPositions, int> dist;
  std::deque<SliderPositions> queue{StartPositions(board)};
  dist[queue.front()] = 0;
  while (!queue.empty()) {
    const SliderPositions at = queue.front();
    queue.pop_front();
    if (SliderSolved(board, at))
      return dist[at];
    for (int b = 0; b < static_cast<int>(at.size()); ++b)
      for (int s = 0; s < 4; ++s)
        if (SliderCanStep(board, at, b, static_cast<SliderSide>(s))) {
          SliderPositions next = at;
          next[b] = SliderStepped(next[b], static_cast<SliderSide>(s));
          if (dist.emplace(next, dist[at] + 1).second)
            queue.push_back(next);
        }
  }
  return -1;
}

// Replays a plan with the rules' own steps; true when every step is allowed and it ends solved.
bool PlanWins(const SliderBoard& board, const SliderPositions& from,
              const std::vector<SliderMove>& plan, int* steps) {
  SliderPositions at = from;
  *steps = 0;
  for (const SliderMove& m : plan)
    for (SliderSide s : m.steps) {
      if (!SliderCanStep(board, at, m.block, s))
        return false;
      at[m.block] = SliderStepped(at[m.block], s);
      ++*steps;
    }
  return SliderSolved(board, at);
}

TEST(SliderSolver, FewestStepsAndFewestMovesCanComeFromDifferentSolutions) {
  // Straight through needs the blocker out of the way: 3 steps in 2 moves. Round it: 4 steps,
  // but one move, since a move may bend.
  const SliderLayout l = Layout(R"({"name": "Round", "main": "S", "grid": [
    "#####",
    "#SA._",
    "#...#",
    "#####"]})");
  const SliderSolution s = SolveSlider(l.board);
  ASSERT_TRUE(s.solvable) << s.problem;
  EXPECT_EQ(s.fewestSteps, 3);
  EXPECT_EQ(s.fewestMoves, 1);
  ASSERT_EQ(s.plan.size(), 1u);
  EXPECT_EQ(s.plan[0].block, l.board.mainBlock);
  EXPECT_EQ(s.plan[0].steps, (std::vector<SliderSide>{SliderSide::Bot, SliderSide::Right,
                                                      SliderSide::Right, SliderSide::Top}));
  // Already at the door: nothing to do.
  SliderPositions there = StartPositions(l.board);
  there[l.board.mainBlock] = l.board.target;
  there[1 - l.board.mainBlock] = {1, 0};
  const SliderSolution none = SolveSlider(l.board, there);
  EXPECT_TRUE(none.solvable);
  EXPECT_EQ(none.fewestSteps, 0);
  EXPECT_EQ(none.fewestMoves, 0);
}

TEST(SliderSolver, BlocksOfOneShapeAreAlikeButThePlanStillMovesRealBlocks) {
  // Three 1x1 blocks and two 1x2 blocks: the search merges their swaps, the plan names blocks.
  const SliderLayout l = Layout(R"({"name": "Alike", "main": "S", "grid": [
    "######",
    "#ABSS#",
    "#C.SS#",
    "#E..F#",
    "#E..F#",
    "#__###"]})");
  const SliderSolution s = SolveSlider(l.board);
  ASSERT_TRUE(s.solvable) << s.problem;
  EXPECT_EQ(s.fewestSteps, PlainFewestSteps(l.board));
  int steps = 0;
  EXPECT_TRUE(PlanWins(l.board, StartPositions(l.board), s.plan, &steps));
  EXPECT_GE(steps, s.fewestSteps);
  EXPECT_EQ(static_cast<int>(s.plan.size()), s.fewestMoves);
  for (size_t i = 1; i < s.plan.size(); ++i)
    EXPECT_NE(s.plan[i].block, s.plan[i - 1].block) << "a move is one block's whole slide";
}

TEST(SliderSolver, SaysNoWhenTheMainBlockCannotGetThrough) {
  const SliderLayout l = Layout(R"({"name": "Shut", "main": "S", "grid": [
    "######",
    "#S#..#",
    "##A..#",
    "#....#",
    "#_####"]})");
  const SliderSolution s = SolveSlider(l.board);
  EXPECT_FALSE(s.solvable);
  EXPECT_NE(s.problem.find("never reaches the exit"), std::string::npos) << s.problem;
  EXPECT_TRUE(s.plan.empty());
}

TEST(SliderShipped, TheTemplatesPlaceEveryBlockProbeAndExitWhereTheLayoutSays) {
  const std::vector<SliderLayout> layouts = LoadSliderLayouts(SliderLayoutsFolder());
  ASSERT_GE(layouts.size(), 1u);
  for (const SliderLayout& layout : layouts) {
    SCOPED_TRACE(layout.name);
    const SliderBoard& board = layout.board;

    Scene scene;
    scene.GetInput().SetScreenSize(1080, 1920);
    SceneObject* root = scene.Add(BuildSliderTemplate("Shipped", {layout}));
    SceneObject* shown = root->Child(0) ? scene.Find("Shipped/" + layout.name) : nullptr;
    ASSERT_NE(shown, nullptr);
    shown->SetActive(true);
    for (size_t i = 0; i < board.blocks.size(); ++i) {
      const SliderBlock& b = board.blocks[i];
      SceneObject* o = scene.Find("Shipped/" + layout.name + "/" + b.id);
      ASSERT_NE(o, nullptr) << b.id;
      EXPECT_EQ(o->GetTransform().Position().XY(),
                SliderBlockCentre(board, b.cell, b.width, b.height));
      SliderItem* item = o->GetComponent<SliderItem>();
      ASSERT_NE(item, nullptr);
      EXPECT_EQ(item->topRays.size(), static_cast<size_t>(b.width));
      EXPECT_EQ(item->leftRays.size(), static_cast<size_t>(b.height));
      EXPECT_EQ(static_cast<bool>(item->EndItem), static_cast<int>(i) == board.mainBlock);
      // Every probe starts outside every collider, its own included, and a free side is free.
      for (const auto* rays : {&item->topRays, &item->botRays, &item->rightRays, &item->leftRays})
        for (const Ref<SceneObject>& r : *rays)
          EXPECT_EQ(Physics2D::OverlapPoint(scene, r->GetTransform().Position().XY()), nullptr)
              << r->Name();
      for (int s = 0; s < 4; ++s) {
        const SliderSide side = static_cast<SliderSide>(s);
        bool probesFree = true;
        const auto& rays = s == 0   ? item->topRays
                           : s == 1 ? item->botRays
                           : s == 2 ? item->rightRays
                                    : item->leftRays;
        for (const Ref<SceneObject>& r : rays)
          probesFree =
              probesFree && !Physics2D::RaycastFirst(scene, r->GetTransform().Position().XY(),
                                                     SliderSideDirection(side), 0.5f);
        EXPECT_EQ(probesFree,
                  SliderCanStep(board, StartPositions(board), static_cast<int>(i), side))
            << b.id << " " << SliderSideName(side);
      }
    }
    const SliderBlock& main = board.blocks[board.mainBlock];
    SceneObject* exit = scene.Find("Shipped/" + layout.name + "/Exit");
    ASSERT_NE(exit, nullptr);
    EXPECT_EQ(exit->GetTransform().Position().XY(),
              SliderBlockCentre(board, board.target, main.width, main.height));
  }
}

}  // namespace
}  // namespace tb