// Start-up step marks and totals, kept in fixed arrays behind one lock.
#include "engine/automation/startup_steps.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "engine/automation/process_clock.h"

namespace tb {

namespace {

constexpr int kMaxEntries = 64;

struct Entry {
  const char* name = nullptr;
  double value = 0;  // a mark: seconds since process start; a total: seconds summed
  int calls = 0;
};

struct Steps {
  std::mutex mutex;
  Entry marks[kMaxEntries];
  int markCount = 0;
  Entry totals[kMaxEntries];
  int totalCount = 0;
  // The process's age when the steady clock read `steadyAtStart`: every mark is the steady
  // clock's reading plus this offset, so marks are as fine as the clock, not one tick.
  bool anchored = false;
  double steadyAtStart = 0, ageAtStart = 0;
};

// Set once the marks are full: later frames' marks then cost one load.
std::atomic<bool> gMarksFull{false};

Steps& State() {
  static Steps steps;
  return steps;
}

}  // namespace

bool StartupStepsWanted() {
  static const bool wanted = std::getenv("TB_STARTUP_STEPS") != nullptr;
  return wanted;
}

double StartupClock() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void MarkStartupStep(const char* name) {
  if (!StartupStepsWanted() || gMarksFull.load(std::memory_order_relaxed))
    return;
  const double now = StartupClock();
  Steps& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  if (!s.anchored) {
    s.anchored = true;
    s.steadyAtStart = now;
    s.ageAtStart = SecondsSinceProcessStart();
  }
  if (s.markCount < kMaxEntries)
    s.marks[s.markCount++] = {name, now - s.steadyAtStart + s.ageAtStart, 1};
  if (s.markCount == kMaxEntries)
    gMarksFull.store(true, std::memory_order_relaxed);
}

void AddStartupTime(const char* name, double seconds) {
  if (!StartupStepsWanted())
    return;
  Steps& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  for (int i = 0; i < s.totalCount; ++i) {
    if (std::strcmp(s.totals[i].name, name) == 0) {
      s.totals[i].value += seconds;
      ++s.totals[i].calls;
      return;
    }
  }
  if (s.totalCount < kMaxEntries)
    s.totals[s.totalCount++] = {name, seconds, 1};
}

std::string StartupStepsReport() {
  Steps& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  std::string out;
  char line[160];
  double previous = 0;
  for (int i = 0; i < s.markCount; ++i) {
    std::snprintf(line, sizeof line, "%s %.2f (ends at %.2f)\n", s.marks[i].name,
                  (s.marks[i].value - previous) * 1000.0, s.marks[i].value * 1000.0);
    out += line;
    previous = s.marks[i].value;
  }
  for (int i = 0; i < s.totalCount; ++i) {
    std::snprintf(line, sizeof line, "%s %.2f in %d\n", s.totals[i].name,
                  s.totals[i].value * 1000.0, s.totals[i].calls);
    out += line;
  }
  return out;
}

void ClearStartupSteps() {
  Steps& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.markCount = 0;
  s.totalCount = 0;
  gMarksFull.store(false, std::memory_order_relaxed);
  s.anchored = false;
}

}  // namespace tb
