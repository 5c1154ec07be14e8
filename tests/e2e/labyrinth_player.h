// Plays the labyrinth in the running app the way a player who knows the rules would: reads the
// rings' angles from the dump and drags rings 1 to 3 around with real presses, moves and releases
// until they line up; then reads the maze's angle and the ball, asks the maze solver for quarter
// turns and holds the on-screen controls for them, checking where the ball comes to rest after
// each turn and planning again if it rests somewhere else. Shared by the end-to-end tests.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "content/labyrinth/maze_loader.h"
#include "games/labyrinth/maze_solver.h"
#include "games/labyrinth/ring_rules.h"
#include "tests/e2e/automation_client.h"

namespace tb::e2e {

// What the dump shows of a running labyrinth.
struct LabyrinthView {
  bool found = false;
  std::string mazeName;  // the root object's name: the maze's template name
  int gameState = 0;     // 1 rings, 2 maze
  rings::RingAngles ringAngles{};
  rings::RingAngles radii{};
  double centreX = 0, centreY = 0;  // ring 0's centre on screen
  float speed = 0;
  float mazeAngle = 0;
  bool ballActive = false;
  bool ballWaits = false;  // held in its start cell until the first hold of a control
  Vec2 ballWorld;
  Vec2 mazeWorld;
};

inline const nlohmann::json* LabyrinthRoot(const nlohmann::json& dump) {
  for (const nlohmann::json& o : dump["objects"])
    if (FindComponent(o, "Labirynth"))
      return &o;
  return nullptr;
}

inline LabyrinthView ReadLabyrinth(const nlohmann::json& dump) {
  LabyrinthView v;
  const nlohmann::json* root = LabyrinthRoot(dump);
  if (!root)
    return v;
  const nlohmann::json& game = *FindComponent(*root, "Labirynth");
  v.found = true;
  v.mazeName = (*root)["name"].get<std::string>();
  v.gameState = game["gameState"].get<int>();
  v.speed = game["Speed"].get<float>();
  v.mazeAngle = game.value("mazeAngle", 0.0f);
  for (int i = 0; i < rings::kRingCount; ++i) {
    v.ringAngles[static_cast<size_t>(i)] = game["ringAngles"][static_cast<size_t>(i)].get<float>();
    v.radii[static_cast<size_t>(i)] = game["distances"][static_cast<size_t>(i)].get<float>();
  }
  const std::string base = v.mazeName + "/";
  if (const nlohmann::json* ring0 = FindObject(dump, base + "LabyrinthCanvas/Rings/Ring0")) {
    const auto [x, y] = ScreenCentre(*ring0);
    v.centreX = x;
    v.centreY = y;
  }
  if (const nlohmann::json* ball = FindObject(dump, base + "Ball")) {
    v.ballActive = ball->value("activeInHierarchy", false);
    v.ballWorld = {(*ball)["position"]["x"].get<float>(), (*ball)["position"]["y"].get<float>()};
  }
  if (const nlohmann::json* maze = FindObject(dump, base + "Maze")) {
    v.mazeWorld = {(*maze)["position"]["x"].get<float>(), (*maze)["position"]["y"].get<float>()};
    if (const nlohmann::json* turner = FindComponent(*maze, "MazeTurner"))
      v.ballWaits = !turner->value("ballReleased", true);
  }
  return v;
}

inline std::string Coords(double x, double y) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.2f %.2f", x, y);
  return buf;
}

// One drag of `ring` by `degrees` around the centre: a press in the middle of its band, moves of
// at most 15 degrees each, a release at the end.
inline void DragRing(AutomationClient& app, const LabyrinthView& v, int ring, float degrees,
                     const std::function<void()>& beforeRelease = {}) {
  const float inner = ring == 0 ? 0.0f : v.radii[static_cast<size_t>(ring - 1)];
  const double r = (inner + v.radii[static_cast<size_t>(ring)]) / 2;
  const double start = 30.0 * ring;  // anywhere on the band will do
  auto at = [&](double deg) {
    const double t = deg * 3.14159265358979 / 180;
    return Coords(v.centreX + r * std::cos(t), v.centreY + r * std::sin(t));
  };
  app.Must("press " + at(start));
  const int steps = std::max(1, static_cast<int>(std::ceil(std::fabs(degrees) / 15)));
  for (int s = 1; s <= steps; ++s)
    app.Must("move " + at(start + degrees * s / steps));
  if (beforeRelease)
    beforeRelease();
  app.Must("release " + at(start + degrees));
}

// From the ring phase to the maze: the exact drags of rings 1 to 3, each the short way round.
// `beforeLastRelease` runs with the rings lined up, before the release that opens the maze.
inline void AlignRings(AutomationClient& app, const std::function<void()>& beforeLastRelease = {}) {
  LabyrinthView v = ReadLabyrinth(app.Dump());
  ASSERT_TRUE(v.found);
  ASSERT_EQ(v.gameState, 1) << "not in the ring phase";
  const rings::RingAngles drags = rings::AligningDrags(v.ringAngles);
  int last = 0;
  for (int ring = 1; ring < rings::kRingCount; ++ring)
    if (drags[static_cast<size_t>(ring)] > 0.01f)
      last = ring;
  for (int ring = 1; ring <= last && v.gameState == 1; ++ring) {
    float d = drags[static_cast<size_t>(ring)];
    if (d > 180)
      d -= 360;
    if (std::fabs(d) < 0.01f)
      continue;
    DragRing(app, v, ring, d, ring == last ? beforeLastRelease : std::function<void()>{});
    v = ReadLabyrinth(app.Dump());
  }
  if (v.gameState == 1) {  // they started lined up: the test runs on a release
    app.Must("tap " + Coords(v.centreX + 900, v.centreY));
    v = ReadLabyrinth(app.Dump());
  }
  ASSERT_EQ(v.gameState, 2) << "the rings did not open the maze";
}

// The ball's place in the maze's own space.
inline Vec2 BallInMaze(const LabyrinthView& v) {
  return RotateDeg(v.ballWorld - v.mazeWorld, -v.mazeAngle);
}

// Waits until the ball has stopped moving (or is gone); returns the last view.
inline LabyrinthView WaitForRest(AutomationClient& app) {
  LabyrinthView v = ReadLabyrinth(app.Dump());
  for (int i = 0; i < 20 && v.ballActive; ++i) {
    app.Must("wait 0.3");
    const LabyrinthView next = ReadLabyrinth(app.Dump());
    const bool still = (next.ballWorld - v.ballWorld).Length() < 0.006f;
    v = next;
    if (still)
      break;
  }
  return v;
}

// Where the controls are on screen: {Left, Right}.
struct Controls {
  std::pair<double, double> left, right;
};

inline Controls FindControls(const nlohmann::json& dump) {
  Controls c;
  const nlohmann::json* root = LabyrinthRoot(dump);
  if (!root) {
    ADD_FAILURE() << "no labyrinth";
    return c;
  }
  const std::string base = (*root)["name"].get<std::string>() + "/LabyrinthCanvas/Controls/";
  const nlohmann::json* left = FindObject(dump, base + "Left");
  const nlohmann::json* right = FindObject(dump, base + "Right");
  if (!left || !right) {
    ADD_FAILURE() << "no Left and Right controls";
    return c;
  }
  c.left = ScreenCentre(*left);
  c.right = ScreenCentre(*right);
  return c;
}

// Holds "Left" (dir +1) or "Right" for the frames that ask for `degrees` of turn, the press frame
// included, the release frame not (the maze turns them in whole physics steps).
inline void HoldControl(AutomationClient& app, const Controls& controls, int dir, float degrees,
                        float speed) {
  const auto [x, y] = dir > 0 ? controls.left : controls.right;
  const int frames = static_cast<int>(std::lround(degrees / (speed / 60)));
  if (frames <= 0)
    return;
  app.Must("press " + Coords(x, y));
  if (frames > 1)
    app.Must("frames " + std::to_string(frames - 1));
  app.Must("release " + Coords(x, y));
}

// From the maze phase to the ball in the exit: plays the solver's quarter turns, and plans again
// from where the ball rests whenever it rests somewhere the plan did not expect. `afterMove` is
// called after each move with the number played so far. Returns the moves played.
template <class AfterMove>
int SolveMaze(AutomationClient& app, const MazeLayout& layout, AfterMove afterMove) {
  maze::MazeSolver solver(layout);
  const nlohmann::json first = app.Dump();
  const Controls controls = FindControls(first);
  LabyrinthView v = ReadLabyrinth(first);
  int played = 0;
  for (int plan = 0; plan < 8 && v.ballActive; ++plan) {
    v = WaitForRest(app);
    if (!v.ballActive)
      break;
    const maze::MazeSolution s = solver.SolveFrom(v.mazeAngle, BallInMaze(v), v.ballWaits);
    EXPECT_TRUE(s.solved) << "no way out from where the ball rests";
    if (!s.solved)
      return played;
    for (size_t k = 0; k < s.moves.size(); ++k) {
      HoldControl(app, controls, s.moves[k].dir, s.moves[k].degrees, v.speed);
      // As long as the move took in the solver's run, and a little more.
      const int turning = static_cast<int>(std::lround(s.moves[k].degrees / (v.speed / 60)));
      app.Must("frames " + std::to_string(std::max(1, s.expected[k].frames - turning + 10)));
      ++played;
      v = ReadLabyrinth(app.Dump());
      afterMove(played);
      if (!v.ballActive)
        break;
      if (layout.CellAt(BallInMaze(v)) != layout.CellAt(s.expected[k].ballLocal))
        break;  // off the plan: plan again once it rests
    }
  }
  EXPECT_FALSE(v.ballActive) << "the ball never reached the exit";
  return played;
}

inline int SolveMaze(AutomationClient& app, const MazeLayout& layout) {
  return SolveMaze(app, layout, [](int) {});
}

// The layout the running game shows, from the packaged mazes.
inline MazeLayout RunningMaze(const LabyrinthView& v) {
  for (const MazeLayout& m : LoadMazes(MazesFolder()))
    if (m.name == v.mazeName)
      return m;
  ADD_FAILURE() << "no packaged maze named " << v.mazeName;
  return {};
}

// From a running labyrinth to its win.
inline void WinLabyrinth(AutomationClient& app) {
  app.Must("frames 2");
  AlignRings(app);
  const LabyrinthView v = ReadLabyrinth(app.Dump());
  SolveMaze(app, RunningMaze(v));
}

}  // namespace tb::e2e
