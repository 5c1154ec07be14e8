// The benchmark's pointer script.
#include "bench/games/play_script.h"

namespace tb::bench {

namespace {

constexpr int kWatchFrames = 60;
constexpr int kDragFrames = 30;
constexpr int kSettleFrames = 10;
constexpr int kTapGap = 14;
constexpr int kGrid = 4;

// The game area between the top bar and the bottom hint, as fractions of the screen.
constexpr float kLeft = 0.15f, kRight = 0.85f, kBottom = 0.22f, kTop = 0.75f;

}  // namespace

void Idle(std::vector<ScriptStep>& out, int frames) {
  for (int i = 0; i < frames; ++i)
    out.push_back({});
}

std::vector<ScriptStep> StandardStretch(int width, int height) {
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  auto at = [&](float fx, float fy) {
    return Vec2{w * (kLeft + (kRight - kLeft) * fx), h * (kBottom + (kTop - kBottom) * fy)};
  };
  std::vector<ScriptStep> out;
  using Kind = ScriptStep::Kind;
  Idle(out, kWatchFrames);

  // Drags: across, down, and both diagonals.
  const Vec2 drags[4][2] = {{at(0.1f, 0.5f), at(0.9f, 0.5f)},
                            {at(0.5f, 0.9f), at(0.5f, 0.1f)},
                            {at(0.1f, 0.1f), at(0.9f, 0.9f)},
                            {at(0.9f, 0.1f), at(0.1f, 0.9f)}};
  for (const auto& d : drags) {
    out.push_back({Kind::Press, d[0]});
    for (int i = 1; i <= kDragFrames; ++i)
      out.push_back({Kind::Move, d[0] + (d[1] - d[0]) * (static_cast<float>(i) / kDragFrames)});
    out.push_back({Kind::Release, d[1]});
    Idle(out, kSettleFrames);
  }

  // Taps, row by row, at the centres of a 4 x 4 grid.
  for (int row = 0; row < kGrid; ++row) {
    for (int col = 0; col < kGrid; ++col) {
      const Vec2 p = at((col + 0.5f) / kGrid, (row + 0.5f) / kGrid);
      out.push_back({Kind::Press, p});
      out.push_back({Kind::Release, p});
      Idle(out, kTapGap);
    }
  }
  return out;
}

}  // namespace tb::bench
