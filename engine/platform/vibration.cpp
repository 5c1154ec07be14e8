/*
 * Holds one process-wide output function and passes it each non-empty pattern; while no output is
 * set, or an empty one is, patterns are dropped.
 */
#include "engine/platform/vibration.h"

#include <utility>

namespace tb {

namespace {
std::function<void(const VibrationPattern&)>& Output() {
  static std::function<void(const VibrationPattern&)> output;
  return output;
}
}  // namespace

void Vibrate(const VibrationPattern& pattern) {
  if (Output() && !pattern.empty())
    Output()(pattern);
}

void SetVibrationOutput(std::function<void(const VibrationPattern&)> output) {
  Output() = std::move(output);
}

}  // namespace tb
