// Labyrinth mazes: the checked loader, the ball kept inside every shipped maze however long or
// fast it is turned and coming to rest once it stops, and the solver that proves the exits.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "content/labyrinth/maze_loader.h"
#include "engine/core/scene.h"
#include "engine/physics/rigidbody_2d.h"
#include "games/labyrinth/maze_body.h"
#include "games/labyrinth/maze_solver.h"

namespace tb {
namespace {

// ---- loading -----------------------------------------------------------------------------------

std::string Maze(const std::string& rows, const std::string& extra = "") {
  return R"({"name": "M", "title": "T", "rows": [)" + rows + "]" + extra + "}";
}

TEST(LabyrinthMazes, EveryFieldAndEveryCellIsChecked) {
  const std::string good = R"("#####", "#S..#", "#.#.#", "#..E#", "#####")";
  const MazeLayout m = ParseMaze(AssetReader::FromText(Maze(good), "m.json"));
  EXPECT_EQ(m.size, 5);
  EXPECT_EQ(m.start, (MazeCell{1, 1}));
  EXPECT_EQ(m.exit, (MazeCell{3, 3}));
  EXPECT_TRUE(m.IsWall(2, 2));
  EXPECT_FALSE(m.IsWall(1, 2));
  EXPECT_EQ(m.CellAt(m.CellCentre({3, 1})), (MazeCell{3, 1}));
  EXPECT_EQ(m.CellCentre({0, 0}), (Vec2{-2, 2}));

  struct Case {
    std::string text, message;
  } cases[] = {
      {R"({"title": "T", "rows": ["#####"]})", "\"name\""},
      {Maze(good, R"(, "speed": 3)"), "speed"},
      {Maze(R"("#####", "#S.E#", "#####")"), "5 to 21 rows"},
      {Maze(R"("#####", "#S..#", "#.#.#", "#..E", "#####")"), "row 3 has 4 cells"},
      {Maze(R"("#####", "#S..#", "#.x.#", "#..E#", "#####")"), "row 2 column 2: 'x'"},
      {Maze(R"("#####", "#S...", "#.#.#", "#..E#", "#####")"), "outer edge must be wall"},
      {Maze(R"("#####", "#S.S#", "#.#.#", "#..E#", "#####")"), "exactly one start"},
      {Maze(R"("#####", "#S..#", "#.#.#", "#...#", "#####")"), "exactly one exit"},
      {R"({"name": "", "title": "T", "rows": []})", "\"name\""},
      {R"({"name": "M", "title": "T", "rows": [1, 2]})", "rows"},
      // A wall across the maze: the ball can never roll from S to E.
      {Maze(R"("#####", "#S..#", "#####", "#..E#", "#####")"),
       "field \"rows\": no path of floor cells joins the start"},
      // Corners touching are no gap for the ball.
      {Maze(R"("#####", "#S#.#", "##E##", "#...#", "#####")"), "no path of floor cells"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      ParseMaze(AssetReader::FromText(c.text, "bad.json"));
      ADD_FAILURE() << "accepted";
    } catch (const ContentError& e) {
      const std::string what = e.what();
      EXPECT_NE(what.find("bad.json"), std::string::npos) << what;
      EXPECT_NE(what.find(c.message), std::string::npos) << what;
    }
  }
}

// The mazes play in file order, graded by the checker's figure; they grow as a player goes (the
// last third larger on average than the first) and stay small enough to read on a phone.
TEST(LabyrinthMazes, ShippedMazesGrowAndHaveTheirTemplatesNames) {
  const std::vector<MazeLayout> mazes = LoadMazes(MazesFolder());
  ASSERT_GE(mazes.size(), 30u);
  const size_t third = mazes.size() / 3;
  int first = 0, last = 0;
  for (size_t i = 0; i < mazes.size(); ++i) {
    EXPECT_EQ(mazes[i].name,
              i == 0 ? std::string("LabyrinthGame") : "LabyrinthGame" + std::to_string(i + 1));
    EXPECT_LE(mazes[i].size, 13) << mazes[i].name;
    first += i < third ? mazes[i].size : 0;
    last += i >= mazes.size() - third ? mazes[i].size : 0;
  }
  EXPECT_GT(last, first);
}

TEST(LabyrinthMazes, WallsBecomeFewRectanglesCoveringExactlyTheWallCells) {
  for (const MazeLayout& m : LoadMazes(MazesFolder())) {
    SCOPED_TRACE(m.name);
    const std::vector<maze::WallRect> rects = maze::WallRects(m);
    int walls = 0;
    for (int row = 0; row < m.size; ++row)
      for (int col = 0; col < m.size; ++col) {
        const Vec2 c = m.CellCentre({col, row});
        int covering = 0;
        for (const maze::WallRect& r : rects)
          covering += std::fabs(c.x - r.centre.x) < r.size.x / 2 &&
                      std::fabs(c.y - r.centre.y) < r.size.y / 2;
        EXPECT_EQ(covering, m.IsWall(col, row) ? 1 : 0) << col << "," << row;
        walls += m.IsWall(col, row);
      }
    EXPECT_LT(static_cast<int>(rects.size()), walls / 2) << "runs are merged";
  }
}

// ---- physics -----------------------------------------------------------------------------------

// Counts the physics steps its object has seen.
class StepCounter : public Component {
 public:
  int count = 0;
  void FixedUpdate() override { ++count; }
};

// A shipped maze on its kinematic body with the ball on its start cell; the exit switched off so
// the ball stays in play.
struct MazeRig {
  Scene scene;
  SceneObject* maze = nullptr;
  SceneObject* ball = nullptr;
  StepCounter* steps = nullptr;
  explicit MazeRig(const MazeLayout& layout) {
    auto m = SceneObject::Create("Maze");
    maze::BuildMazeBody(m.get(), layout).exit->SetActive(false);
    maze = scene.Add(m);
    auto b = SceneObject::Create("Ball");
    maze::MakeBall(b.get());
    const Vec2 start = layout.CellCentre(layout.start);
    b->GetTransform().SetPosition({start.x, start.y, 0});
    steps = b->AddComponent<StepCounter>();
    ball = scene.Add(b);
    scene.Frame(0.02);  // the bodies are made before anything turns
  }
  Vec2 Local() const {
    return maze->GetTransform().InverseTransformPoint(ball->GetTransform().Position()).XY();
  }
  float Speed() const { return ball->GetComponent<Rigidbody2D>()->Velocity().Length(); }
};

TEST(LabyrinthPhysics, AMinuteHeldEachWayNeverLetsTheBallThroughAWall) {
  for (const MazeLayout& layout : LoadMazes(MazesFolder())) {
    SCOPED_TRACE(layout.name);
    MazeRig rig(layout);
    // Inside the outer wall, less the ball's radius, with Box2D's allowed overlap.
    const float limit = layout.InnerHalfExtent() - maze::kBallRadius + 0.02f;
    float travelled = 0;
    Vec2 last = rig.Local();
    for (int dir : {1, -1})
      for (int frame = 0; frame < 60 * 60; ++frame) {
        rig.maze->GetTransform().Rotate({0, 0, dir * maze::kTurnSpeed / 60});
        const int before = rig.steps->count;
        rig.scene.Frame(1.0 / 60);
        // A frame without a physics step has turned the maze on while the ball waits for the
        // next step: compare where both bodies are after a step.
        if (rig.steps->count == before)
          continue;
        const Vec2 p = rig.Local();
        ASSERT_LE(std::max(std::fabs(p.x), std::fabs(p.y)), limit) << "frame " << frame;
        // The ball's centre is never inside a wall cell.
        const MazeCell c = layout.CellAt(p);
        ASSERT_FALSE(layout.IsWall(c.col, c.row))
            << "frame " << frame << " in wall " << c.col << "," << c.row;
        travelled += (p - last).Length();
        last = p;
      }
    EXPECT_GT(travelled, 20.0f) << "it rolled about, not stuck";

    // Turn on to a slope (a level floor would let it roll on for ever) and let go: the ball
    // comes to rest in a corner within a few seconds and then stays still.
    for (int frame = 0; frame < 15; ++frame) {
      rig.maze->GetTransform().Rotate({0, 0, maze::kTurnSpeed / 60});
      rig.scene.Frame(1.0 / 60);
    }
    int frames = 0;
    for (int still = 0; still < 30 && frames < 5 * 60; ++frames) {
      rig.scene.Frame(1.0 / 60);
      still = rig.Speed() < 0.02f ? still + 1 : 0;
    }
    EXPECT_LT(frames, 5 * 60) << "never settled";
    const Vec2 rest = rig.Local();
    float drift = 0;
    for (int i = 0; i < 60; ++i) {
      rig.scene.Frame(1.0 / 60);
      drift = std::max(drift, (rig.Local() - rest).Length());
    }
    EXPECT_LT(drift, 0.01f) << "jitters at rest";
  }
}

TEST(LabyrinthPhysics, LongFramesTurnTheMazeInBigStepsAndTheBallStaysIn) {
  // A stalled phone: every frame as long as the clock allows (1/3 s), 20 degrees a frame.
  for (const MazeLayout& layout : LoadMazes(MazesFolder())) {
    SCOPED_TRACE(layout.name);
    MazeRig rig(layout);
    const float limit = layout.InnerHalfExtent() - maze::kBallRadius + 0.02f;
    for (int frame = 0; frame < 90; ++frame) {
      rig.maze->GetTransform().Rotate({0, 0, (frame < 45 ? 1 : -1) * maze::kTurnSpeed / 3});
      rig.scene.Frame(1.0 / 3);
      const Vec2 p = rig.Local();
      ASSERT_LE(std::max(std::fabs(p.x), std::fabs(p.y)), limit) << "frame " << frame;
      const MazeCell c = layout.CellAt(p);
      ASSERT_FALSE(layout.IsWall(c.col, c.row)) << "frame " << frame;
    }
  }
}

// ---- the solver --------------------------------------------------------------------------------

MazeLayout Parse(const std::string& rows) {
  return ParseMaze(AssetReader::FromText(Maze(rows), "test.json"));
}

TEST(MazeSolver, FindsQuarterTurnsThatRollTheBallOutAndTheyWorkWhenPlayed) {
  // Down the left, along the bottom: the ball falls at once, then one quarter turn rolls it right.
  const MazeLayout m = Parse(R"("#######", "#S....#", "#.###.#", "#.###.#", "#....E#", "#######")"
                             R"(, "#######")");
  ASSERT_EQ(m.size, 7);
  maze::MazeSolver solver(m);
  for (float start : {0.0f, 37.0f, 180.0f}) {
    SCOPED_TRACE(start);
    const maze::MazeSolution s = solver.SolveFromStart(start);
    ASSERT_TRUE(s.solved);
    ASSERT_EQ(s.expected.size(), s.moves.size());
    // Played move by move from where each left the ball, the last one reaches the exit.
    float angle = start;
    Vec2 ball = m.CellCentre(m.start);
    maze::MoveOutcome rest = solver.Simulate(angle, ball, 1, 0);
    for (size_t k = 0; k < s.moves.size(); ++k) {
      ASSERT_FALSE(rest.won);
      rest = solver.Simulate(rest.angle, rest.ballLocal, s.moves[k].dir, s.moves[k].degrees);
      EXPECT_EQ(maze::QuarterOf(rest.angle), maze::QuarterOf(s.expected[k].angle));
    }
    EXPECT_TRUE(rest.won || s.moves.empty());
    int changes = 0;
    for (size_t k = 1; k < s.moves.size(); ++k)
      changes += s.moves[k].dir != s.moves[k - 1].dir;
    EXPECT_EQ(changes, s.directionChanges);
  }
  EXPECT_EQ(solver.TrapStates(), 0);
}

TEST(MazeSolver, AnExitWalledOffIsNotReachedAndEveryStateIsATrap) {
  // The loader refuses this maze, so it is built by hand: the solver must say no on its own.
  MazeLayout m;
  m.rows = {"#######", "#S....#", "#.#####", "#.#.#E#", "#...###", "#######", "#######"};
  m.size = 7;
  m.start = {1, 1};
  m.exit = {5, 3};
  maze::MazeSolver solver(m);
  EXPECT_FALSE(solver.SolveFromStart(0).solved);
  EXPECT_GT(solver.StatesFound(), 0);
  EXPECT_EQ(solver.TrapStates(), solver.StatesFound());
}

TEST(MazeSolver, QuartersAreRecognisedWithinTheirSlack) {
  EXPECT_EQ(maze::QuarterOf(0), 0);
  EXPECT_EQ(maze::QuarterOf(90), 1);
  EXPECT_EQ(maze::QuarterOf(-90), 3);
  EXPECT_EQ(maze::QuarterOf(359.995f), 0);
  EXPECT_EQ(maze::QuarterOf(45), -1);
  EXPECT_EQ(maze::QuarterOf(90.4f, 0.5f), 1);
}

}  // namespace
}  // namespace tb
