// LogCapture: collects log lines while a test runs and restores stderr afterwards.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"

namespace tb {

// Routes Log's lines into a vector, in logging order, from construction to destruction. The
// destructor sets a null sink rather than an earlier one, so captures must not overlap.
class LogCapture {
 public:
  struct Line {
    LogLevel level;
    std::string text;
  };

  LogCapture() {
    Log::SetSink([this](LogLevel level, std::string_view text) {
      lines_.push_back({level, std::string(text)});
    });
  }
  ~LogCapture() { Log::SetSink(nullptr); }
  // The sink holds `this`, so a copy would collect nothing and its destructor would cut off the
  // original.
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<Line>& Lines() const { return lines_; }
  std::vector<std::string> Errors() const {
    std::vector<std::string> errors;
    for (const Line& line : lines_) {
      if (line.level == LogLevel::Error) {
        errors.push_back(line.text);
      }
    }
    return errors;
  }
  void Clear() { lines_.clear(); }

 private:
  std::vector<Line> lines_;
};

}  // namespace tb
