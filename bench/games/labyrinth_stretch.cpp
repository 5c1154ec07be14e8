// The benchmark's stretch of labyrinth play: the rings lined up, then the maze turned both ways.
#include "bench/games/labyrinth_stretch.h"

#include <cmath>

#include "engine/automation/object_screen.h"
#include "games/labyrinth/labirynth.h"
#include "games/labyrinth/ring_rules.h"

namespace tb::bench {

namespace {

constexpr float kMaxDegreesPerMove = 15;
constexpr int kHoldFrames = 90;
constexpr int kRestFrames = 30;
constexpr int kHolds = 4;

// A drag of one ring by `degrees` around the rings' centre, through the middle of its band.
void DragRing(const Labirynth& game, Vec2 centre, int ring, float degrees,
              std::vector<ScriptStep>& out) {
  const float inner = ring == 0 ? 0.0f : game.distances[static_cast<size_t>(ring - 1)];
  const float r = (inner + game.distances[static_cast<size_t>(ring)]) / 2;
  const float start = 30.0f * static_cast<float>(ring);  // anywhere on the band will do
  auto at = [&](float deg) {
    const float t = deg * 3.14159265f / 180;
    return Vec2{centre.x + r * std::cos(t), centre.y + r * std::sin(t)};
  };
  using Kind = ScriptStep::Kind;
  out.push_back({Kind::Press, at(start)});
  const int moves =
      std::max(1, static_cast<int>(std::ceil(std::fabs(degrees) / kMaxDegreesPerMove)));
  for (int m = 1; m <= moves; ++m)
    out.push_back({Kind::Move, at(start + degrees * static_cast<float>(m) / moves)});
  out.push_back({Kind::Release, at(start + degrees)});
}

bool ScreenPointOf(const SceneObject& game, const char* path, Vec2& out) {
  const SceneObject* o = game.FindChild(path);
  return o && ObjectScreenPoint(*o, out, nullptr);
}

}  // namespace

bool LabyrinthStretch(const SceneObject& game, std::vector<ScriptStep>& out) {
  const Labirynth* maze = game.GetComponentInChildren<Labirynth>();
  if (!maze || maze->gameState != Labirynth::GameStateEnum::Puzzle || maze->Circles.empty() ||
      !maze->Circles[0].IsAlive())
    return false;
  Vec2 centre, left, right;
  if (!ObjectScreenPoint(*maze->Circles[0], centre, nullptr) ||
      !ScreenPointOf(game, "Left", left) || !ScreenPointOf(game, "Right", right))
    return false;

  rings::RingAngles angles{};
  for (int i = 0; i < rings::kRingCount; ++i)
    angles[static_cast<size_t>(i)] = maze->RingAngle(i);
  const rings::RingAngles drags = rings::AligningDrags(angles);
  for (int ring = 1; ring < rings::kRingCount; ++ring) {
    float d = drags[static_cast<size_t>(ring)];
    if (d > 180)
      d -= 360;  // the short way round
    if (std::fabs(d) >= 0.01f)
      DragRing(*maze, centre, ring, d, out);
  }
  // Lined up from the start: the rings are tested on a release.
  out.push_back({ScriptStep::Kind::Press, centre + Vec2{900, 0}});
  out.push_back({ScriptStep::Kind::Release, centre + Vec2{900, 0}});
  Idle(out, kRestFrames);

  for (int h = 0; h < kHolds; ++h) {
    const Vec2 control = h % 2 == 0 ? left : right;
    out.push_back({ScriptStep::Kind::Press, control});
    Idle(out, kHoldFrames - 1);
    out.push_back({ScriptStep::Kind::Release, control});
    Idle(out, kRestFrames);
  }
  return true;
}

bool LabyrinthMazeOpen(const SceneObject& game) {
  const Labirynth* maze = game.GetComponentInChildren<Labirynth>();
  return maze && maze->gameState == Labirynth::GameStateEnum::Labirynth;
}

}  // namespace tb::bench
