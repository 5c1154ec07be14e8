// The slider: the drag rule, the drag through the real pointer (a block follows the finger's travel
// from where it was taken, a cell a frame, a shut way and another way round, diagonal drags), the
// one win and the input closing after the run's result, the layout choice, the layout files, the
// solver, and the shipped templates.
#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "content/slider/slider_content.h"
#include "content/slider/slider_layouts.h"
#include "engine/core/random.h"
#include "engine/physics/physics_2d.h"
#include "engine/world/camera.h"
#include "engine/world/sprite_renderer.h"
#include "games/common/hint_source.h"
#include "games/slider/slider_controller.h"
#include "games/slider/slider_drag.h"
#include "games/slider/slider_item.h"
#include "games/slider/slider_solver.h"
#include "shell/board_shape.h"
#include "tests/engine/log_capture.h"
#include "tests/games/shell_game_test.h"
#include "tests/shell/shell_scene.h"

namespace tb {
namespace {

constexpr const char* kFixture = "SliderFixture";

SliderLayout Layout(const std::string& json) {
  return ParseSliderLayout(AssetReader::FromText(json, "fixture.json"));
}

// A board for the drag rule: a 2x2 block "B" with two cells free on either side, a 1x1 block "P"
// under its right half, the main block "S" in the far corner.
const char* kWide = R"({"name": "Wide", "main": "S", "grid": [
  "########",
  "#.....S#",
  "#..BB..#",
  "#..BB..#",
  "#...P..#",
  "#......#",
  "#_######"]})";

TEST(SliderDrag, TheFingersTravelAsksForACellEveryHalfCellAndTheLongerAxisGoesFirst) {
  struct Wanted {
    Vec2 travel;
    float cell;
    SliderCell cellWanted;
  } wanted[] = {
      {{0, 0}, 1, {3, 4}},     {{0.49f, 0}, 1, {3, 4}},     {{0.5f, 0}, 1, {4, 4}},
      {{-0.5f, 0}, 1, {2, 4}}, {{1.49f, -0.3f}, 1, {4, 4}}, {{-1.6f, 2.5f}, 1, {1, 7}},
      {{0.99f, 0}, 2, {3, 4}}, {{1.0f, 0}, 2, {4, 4}},      {{3, 3}, 0, {3, 4}},
  };
  for (const Wanted& w : wanted)
    EXPECT_EQ(SliderWantedCell({3, 4}, w.travel, w.cell), w.cellWanted)
        << w.travel.x << "," << w.travel.y << " cell " << w.cell;

  const SliderBoard board = Layout(kWide).board;  // blocks in order: B, P, S
  const SliderPositions at = StartPositions(board);
  ASSERT_EQ(board.blocks[0].id, "B");
  const SliderCell b = at[0];
  struct Step {
    SliderCell wanted;
    std::optional<SliderSide> step;
  } steps[] = {
      {b, std::nullopt},                        // already there
      {{b.x + 2, b.y + 1}, SliderSide::Right},  // the longer way first
      {{b.x + 1, b.y + 1}, SliderSide::Top},    // a tie goes up or down first
      {{b.x, b.y - 2}, std::nullopt},           // P stands under B's right half
      {{b.x - 1, b.y - 2}, SliderSide::Left},   // down is shut: the other way
      {{b.x, b.y + 5}, SliderSide::Top},        // beyond the frame: still a step towards it
      {{b.x, b.y - 1}, std::nullopt},           // shut, and no other way wanted
  };
  for (const Step& st : steps) {
    const std::optional<SliderSide> got = SliderDragStep(board, at, 0, st.wanted);
    EXPECT_EQ(got.has_value(), st.step.has_value()) << st.wanted.x << "," << st.wanted.y;
    if (got && st.step) {
      EXPECT_EQ(*got, *st.step) << st.wanted.x << "," << st.wanted.y;
    }
  }
  SliderPositions top = at;
  top[0] = {b.x, board.height - 2};  // against the frame
  EXPECT_FALSE(SliderDragStep(board, top, 0, {b.x, b.y + 5}).has_value());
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
const char* kRow = R"({"name": "Row", "main": "S", "grid": [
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
    controller = SliderController::Instance();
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

TEST_F(SliderTest, ABlockFollowsTheFingerFromWhereItWasTakenACellForEveryHalfCell) {
  Begin({Layout(kWide)});
  ASSERT_EQ(controller->Distance(), 1.0f);
  const Vec2 start = At("B");  // a 2x2 block with two cells free on either side
  // Wherever the finger takes the block, the cells it moves depend on the finger's travel only.
  const Vec2 grabs[] = {{0, 0}, {0.85f, 0}, {-0.85f, 0}, {-0.85f, 0.85f}, {0.85f, -0.85f}};
  struct Travel {
    float x;    // cells of finger travel, along the row
    int cells;  // cells the block moves
  } travels[] = {{0, 0},      {-0.3f, 0},  {-0.49f, 0}, {-0.5f, -1}, {-1.0f, -1},
                 {-1.4f, -1}, {-1.6f, -2}, {-2.4f, -2}, {-9, -2},    {0.51f, 1},
                 {1.49f, 1},  {2.6f, 2},   {9, 2}};
  for (const Vec2 grab : grabs)
    for (const Travel& t : travels) {
      SCOPED_TRACE(testing::Message()
                   << "grabbed at " << grab.x << "," << grab.y << ", travel " << t.x);
      Block("B")->GetTransform().SetPosition({start.x, start.y, 0});
      controller->positions = StartPositions(controller->boards[0]);
      const int before = shell->PlayingSfx(tap);
      Press(start + grab);
      ASSERT_EQ(Held(), "B");
      Move(start + grab + Vec2(t.x, 0.1f));
      for (int f = 0; f < 4; ++f)
        Frame();
      Release(start + grab + Vec2(t.x, 0.1f));
      EXPECT_EQ(At("B"), start + Vec2(static_cast<float>(t.cells), 0));
      EXPECT_EQ(shell->PlayingSfx(tap), before + std::abs(t.cells));  // the sound of every cell
    }
}

TEST_F(SliderTest, AHeldBlockNeverMovesWhileTheFingerStaysAndComesBackWithIt) {
  Begin({Layout(kWide)});
  const Vec2 start = At("B");
  const Vec2 grab = start + Vec2(0.85f, 0.3f);  // near its right edge
  Press(grab);
  for (int f = 0; f < 10; ++f)
    Frame();
  EXPECT_EQ(At("B"), start) << "a finger resting where it took the block";
  Move(grab + Vec2(-0.6f, 0));
  EXPECT_EQ(At("B"), start + Vec2(-1, 0));
  Frame();
  EXPECT_EQ(At("B"), start + Vec2(-1, 0)) << "a cell for the half cell, no more";
  Move(grab + Vec2(-0.2f, 0));  // back within half a cell of where it took the block
  EXPECT_EQ(At("B"), start);
  Move(grab + Vec2(0.4f, 0.4f));
  for (int f = 0; f < 4; ++f)
    Frame();
  EXPECT_EQ(At("B"), start);
  Release(grab + Vec2(0.4f, 0.4f));
}

TEST_F(SliderTest, ABlockedWayStopsTheBlockAndAnotherWayTowardsTheFingerIsTaken) {
  Begin({Layout(kWide)});
  const Vec2 start = At("B");
  // P stands under B's right half: straight down is shut.
  Press(start);
  Move(start + Vec2(0, -2));
  for (int f = 0; f < 4; ++f)
    Frame();
  EXPECT_EQ(At("B"), start);
  EXPECT_FALSE(Item("B")->canMove);
  // Down and a cell left: the block goes left, then down past P.
  Move(start + Vec2(-1, -2));
  EXPECT_EQ(At("B"), start + Vec2(-1, 0));
  Frame();
  EXPECT_EQ(At("B"), start + Vec2(-1, -1));
  Frame();
  EXPECT_EQ(At("B"), start + Vec2(-1, -2));
  EXPECT_TRUE(Item("B")->canMove);
  Release(start + Vec2(-1, -2));
  // The board keeps where every block stands.
  EXPECT_EQ(controller->positions[0], (SliderCell{1, 0}));
}

TEST_F(SliderTest, HoldingMovesACellAFrameUntilTheBlockIsWhereTheFingerSaysOrTheWayIsShut) {
  Begin({Layout(kOpen)});
  const Vec2 start = At("P");  // column 2 of 5; the frame is two cells to its right
  Press(start);
  EXPECT_EQ(Held(), "P");
  Move(start + Vec2(1.75f, 0));  // two cells asked for
  EXPECT_EQ(At("P"), start + Vec2(1, 0));
  Frame();
  EXPECT_EQ(At("P"), start + Vec2(2, 0));
  Frame();
  EXPECT_EQ(At("P"), start + Vec2(2, 0));
  Move(start + Vec2(9, 0));  // far beyond the frame
  Frame();
  EXPECT_EQ(At("P"), start + Vec2(2, 0)) << "the frame closes the way";
  Release(start + Vec2(9, 0));
  Move(start + Vec2(-9, 0));
  EXPECT_EQ(At("P"), start + Vec2(2, 0)) << "released: nothing is held";
}

TEST_F(SliderTest, ADiagonalDragMovesAlongOneAxisAtATime) {
  Begin({Layout(kOpen)});
  const Vec2 from = At("P");
  Vec2 last = from;
  Press(last);
  Move(last + Vec2(2.0f, 1.4f));
  int moved = 0;
  for (int f = 0; f < 8; ++f) {
    const Vec2 now = At("P");
    const Vec2 d = now - last;
    EXPECT_TRUE(d == Vec2(0, 0) || d == Vec2(1, 0) || d == Vec2(0, 1)) << d.x << "," << d.y;
    moved += d == Vec2(0, 0) ? 0 : 1;
    last = now;
    Frame();
  }
  EXPECT_EQ(moved, 3);
  EXPECT_EQ(At("P"), from + Vec2(2, 1));
}

TEST_F(SliderTest, PressingAWallOrTheFloorHoldsNothing) {
  Begin({Layout(kRow)});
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
  Begin({Layout(kRow)});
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
  EXPECT_EQ(Block("S")->GetComponent<SpriteRenderer>()->color, main->arrivedColour);
  EXPECT_TRUE(main->solvedMark->ActiveSelf());
  EXPECT_EQ(Held(), "") << "the win lets go";

  // Off the exit and back again, through the pointer: nothing moves, nothing more is won.
  Move(start);
  Release(start);
  Drag("S", start);
  Drag("S", start + Vec2(8, 0));
  EXPECT_EQ(At("S"), start + Vec2(3, 0));
  // A second arrival reported all the same: the controller's own guard still counts one win.
  controller->Win();
  EXPECT_EQ(Wins(), 1);
  EXPECT_EQ(shell->save->PlayCount(), 1);
  int winLines = 0;
  for (const auto& line : log.Lines())
    winLines += line.text == "Win";
  EXPECT_EQ(winLines, 1);
}

TEST_F(SliderTest, AfterTimeRunsOutTheBoardTakesNoInput) {
  Begin({Layout(kRow)});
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
  const std::vector<SliderLayout> three{Layout(kOpen), Layout(kRow),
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

// A board five cells both ways does not keep 48 px blocks on a small phone held sideways: it asks
// for the phone upright there (and upright, for that phone turned), not where it fits.
TEST(SliderLayouts, ABoardFiveCellsBothWaysAsksForASmallPhoneUpright) {
  struct Case {
    const char* layout;
    int width, height;
    ScreenShape needs;
  } cases[] = {
      {kOpen, 640, 360, ScreenShape::Portrait}, {kOpen, 360, 640, ScreenShape::Portrait},
      {kOpen, 844, 390, ScreenShape::Any},      {kOpen, 390, 844, ScreenShape::Any},
      {kRow, 640, 360, ScreenShape::Any},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << Layout(c.layout).name << " at " << c.width << "x" << c.height);
    Scene scene;
    scene.GetInput().SetScreenSize(c.width, c.height);
    SceneObject* root = scene.Add(BuildSliderTemplate("Fixture", {Layout(c.layout)}));
    scene.Frame(1.0 / 60);
    const auto* shape = root->GetComponent<BoardShape>();
    ASSERT_NE(shape, nullptr);
    // Where it fits the board states no need.
    EXPECT_EQ(shape->Enabled() ? shape->needs : ScreenShape::Any, c.needs);
  }
}

// The hint's box around a block follows the view's turn: a wide block on a board lying across
// a landscape screen stands tall there, and so does its box.
TEST(SliderLayouts, AHintsBoxAroundABlockTurnsWithTheView) {
  Scene scene;
  scene.GetInput().SetScreenSize(640, 360);
  SceneObject* cam = scene.CreateObject("Camera");
  auto* camera = cam->AddComponent<Camera>();
  camera->orthographicSize = 3;
  SceneObject* block = scene.CreateObject("Block");
  const float ppu = camera->PixelsPerUnit();
  struct Case {
    float turn;
    Vec2 box;
  } cases[] = {{0, {2 * ppu, ppu}}, {-90, {ppu, 2 * ppu}}, {90, {ppu, 2 * ppu}}};
  for (const Case& c : cases) {
    cam->GetTransform().SetEulerAngles({0, 0, c.turn});
    const HintMark mark = HintSource::MarkOfWorld(block, camera, {2, 1}, 0);
    EXPECT_NEAR(mark.size.x, c.box.x, 0.01f) << c.turn;
    EXPECT_NEAR(mark.size.y, c.box.y, 0.01f) << c.turn;
  }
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

TEST(SliderShipped, TheTemplatesPlaceEveryBlockAndTheExitWhereTheBoardSays) {
  const std::vector<SliderLayout> layouts = LoadSliderLayouts(SliderLayoutsFolder());
  ASSERT_GE(layouts.size(), 1u);
  for (const SliderLayout& layout : layouts) {
    SCOPED_TRACE(layout.name);
    const SliderBoard& board = layout.board;

    Scene scene;
    scene.GetInput().SetScreenSize(1080, 1920);
    SceneObject* root = scene.Add(BuildSliderTemplate("Shipped", {layout}));
    auto* controller = root->GetComponent<SliderController>();
    ASSERT_NE(controller, nullptr);
    ASSERT_EQ(controller->boards.size(), 1u);
    EXPECT_EQ(StartPositions(controller->boards[0]), StartPositions(board));
    EXPECT_EQ(controller->boards[0].walls, board.walls);
    SceneObject* shown = scene.Find("Shipped/" + layout.name);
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
      EXPECT_EQ(item->blockIndex, static_cast<int>(i));
      EXPECT_EQ(static_cast<bool>(item->EndItem), static_cast<int>(i) == board.mainBlock);
      // A press anywhere on the block but its rim finds the block itself.
      EXPECT_NE(Physics2D::OverlapPoint(scene, o->GetTransform().Position().XY()), nullptr) << b.id;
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
