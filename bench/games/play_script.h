// The fixed stretch of play each game gets in the benchmark: the same pointer script for every
// game, so a new game joins without a script of its own and every run replays the same input.
#pragma once

#include <vector>

#include "engine/core/math.h"

namespace tb::bench {

struct ScriptStep {
  enum class Kind { Idle, Press, Move, Release };
  Kind kind = Kind::Idle;
  Vec2 at;
};

// One step a frame: a second of watching, drags across the game area (wheels, pieces, mazes),
// then taps on a grid over it (cards, pins, tiles). Screen pixels for a width x height screen.
std::vector<ScriptStep> StandardStretch(int width, int height);

// Appends `frames` steps with no input.
void Idle(std::vector<ScriptStep>& out, int frames);

}  // namespace tb::bench
