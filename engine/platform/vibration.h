// Vibration: a short buzz of the device's motor where it has one (a phone's browser, through the
// page); a desktop window has none, and a pattern asked for there goes nowhere.
#pragma once

#include <functional>
#include <vector>

namespace tb {

// Alternating on and off times in milliseconds, starting with on.
using VibrationPattern = std::vector<int>;

void Vibrate(const VibrationPattern& pattern);
// Where patterns go from now on (the browser host's motor, a test's recorder); empty for none.
void SetVibrationOutput(std::function<void(const VibrationPattern&)> output);

}  // namespace tb
