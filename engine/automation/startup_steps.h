// Start-up timing for --time-to-first-frame: when each step of the start ended, and time summed
// over repeated work (rasterising, uploading), so a slow start can be told apart step by step.
#pragma once

#include <string>

namespace tb {

// True when TB_STARTUP_STEPS is set: only then are steps recorded (and the app prints them).
bool StartupStepsWanted();
// Records that the step `name` (a string literal) ends now. Cheap; marks past the first 64 are
// dropped.
void MarkStartupStep(const char* name);
// Adds `seconds` to the running total under `name` (a string literal), counting calls.
void AddStartupTime(const char* name, double seconds);
// Seconds on a steady clock, for AddStartupTime's durations.
double StartupClock();
// One line per step: "<name> <ms since the previous step> (ends at <ms since process start>)",
// then one per total: "<name> <ms> in <calls>".
std::string StartupStepsReport();
void ClearStartupSteps();

}  // namespace tb
