// The difference conveyor's rules as plain computation: what a tap on a copy does, how the
// pairs cycle, and when a moving copy wraps back to the start of its row.
#pragma once

#include <string>

#include "engine/core/math.h"

namespace tb::difference {

// Correct answers that win a run.
inline constexpr int kAnswersToWin = 3;

enum class TapOutcome {
  Win,       // the third correct answer: nothing more loads
  NextPair,  // a correct answer before the third: the next pair loads and the reference swaps
  Fail,      // a copy without the difference: the run is lost at once
};

// `answered` counts taps including this one; `isOn` is whether the tapped copy carries the
// difference.
TapOutcome AnswerTap(int answered, bool isOn);

// The pair after `index`, back to the first after the last.
int NextPairIndex(int index, int pairCount);

// A copy that is nearer (in the plane) to its row's far end than to the row's respawn point has
// passed the wrapping point and goes back to the row's start.
bool PassedWrapPoint(Vec2 copy, Vec2 end, Vec2 respawn);

// What the fail screen says when a run is lost: a wrong tap and time running out in their own
// words, both naming what made the odd one odd (`name` the picture, `change` what differs).
std::string OddOneNote(bool wrongTap, const std::string& name, const std::string& change);

}  // namespace tb::difference
