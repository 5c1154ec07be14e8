// Log: writes "[info] ..." / "[error] ..." lines to stderr or to the installed sink.
#include "engine/core/log.h"

#include <cstdio>
#include <mutex>
#include <string>

namespace tb {

namespace {

struct LogState {
  std::mutex mutex;
  Log::Sink sink;
  bool quiet = false;
};

LogState& State() {
  static LogState state;
  return state;
}

}  // namespace

void Log::Info(std::string_view message) {
  Write(LogLevel::Info, message);
}

void Log::Error(std::string_view message) {
  Write(LogLevel::Error, message);
}

void Log::Write(LogLevel level, std::string_view message) {
  LogState& state = State();
  Sink sink;
  bool quiet;
  {
    std::lock_guard<std::mutex> lock(state.mutex);
    sink = state.sink;
    quiet = state.quiet;
  }
  // The sink runs outside the lock so it may log itself without deadlocking.
  if (sink) {
    sink(level, message);
    return;
  }
  if (quiet && level == LogLevel::Info) {
    return;
  }
  std::string line = level == LogLevel::Error ? "[error] " : "[info] ";
  line.append(message);
  line.push_back('\n');
  std::fwrite(line.data(), 1, line.size(), stderr);
}

void Log::SetSink(Sink sink) {
  LogState& state = State();
  std::lock_guard<std::mutex> lock(state.mutex);
  state.sink = std::move(sink);
}

void Log::Quiet(bool quiet) {
  LogState& state = State();
  std::lock_guard<std::mutex> lock(state.mutex);
  state.quiet = quiet;
}

}  // namespace tb
