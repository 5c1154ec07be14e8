// Log: information and error lines for the whole app, with a hook so tests can capture them.
#pragma once

#include <functional>
#include <string_view>

namespace tb {

enum class LogLevel { Info, Error };

class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  static void Info(std::string_view message);
  static void Error(std::string_view message);
  static void Write(LogLevel level, std::string_view message);

  // Routes every line to `sink` instead of stderr; nullptr restores stderr.
  static void SetSink(Sink sink);
  // Silences info lines on stderr (errors still print); a sink sees everything regardless.
  static void Quiet(bool quiet);
};

}  // namespace tb
