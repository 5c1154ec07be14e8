// Automation: runs text commands (taps, keys, waits, screenshots, dumps, expectations) against a
// running app through its real input path, answering each with one line of JSON.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/math.h"

namespace tb {

class AppHost;
class Scene;
class SceneObject;

class Automation {
 public:
  // Automation advances the app one frame of this many seconds per input event or waited frame.
  static constexpr double kFrameSeconds = 1.0 / 60.0;
  // Longest single wait, so a typo cannot hang a script for hours.
  static constexpr double kMaxWaitSeconds = 3600;
  // Largest screen side `resize` takes (the command line's --size takes as much).
  static constexpr int kMaxScreenSide = 16384;

  Automation(Scene& scene, AppHost& host);

  // Runs one command line; the answer is {"ok":true,...} or {"ok":false,"error":"..."} on one
  // line ({"ok":false,"error":"...","ignored":"...","object":"..."} for a tap-on the control
  // would ignore). Blank lines and # comments do nothing and answer {"ok":true}.
  std::string Execute(const std::string& line);
  // After `quit`, or once the app itself asked to quit.
  bool QuitRequested() const;

  // Reads commands from `in` and writes one answer line per line read, until end of input or quit.
  // Returns the process exit code (0).
  int RunStream(std::istream& in, std::ostream& out);
  // Runs a script file (blank lines and # comments skipped), writing answers to `out`. Stops at
  // the first failed command and writes "FILE:LINE: command: error" to `err`; returns 0 when every
  // command passed, 1 on a failure, 2 when the file cannot be read.
  int RunScript(const std::filesystem::path& file, std::ostream& out, std::ostream& err);

 private:
  using Json = nlohmann::ordered_json;
  // Each command fills `answer` with extra members and returns false with `error` set on failure.
  bool Dispatch(const std::vector<std::string>& words, Json& answer, std::string& error);
  bool PointerCommand(const std::vector<std::string>& words, Json& answer, std::string& error);
  bool TapOn(const std::string& name, Json& answer, std::string& error);
  // False, with `ignored` (why, in a word or two) in the answer and the reason in `error`, when a
  // tap at `p` would not reach the UI control of `object` or the control would not act on it.
  bool TapWouldBeTaken(SceneObject& object, const std::string& name, Vec2 p, Json& answer,
                       std::string& error);
  bool Key(const std::string& name, Json& answer, std::string& error);
  bool Background(const std::string& onOff, Json& answer, std::string& error);
  bool Resize(const std::string& width, const std::string& height, Json& answer,
              std::string& error);
  bool Wait(const std::string& seconds, std::string& error);
  bool Frames(const std::string& count, std::string& error);
  bool Screenshot(const std::string& file, Json& answer, std::string& error);
  bool ReadScreenPoint(const std::string& x, const std::string& y, Vec2& out, std::string& error);
  void Step(int frames = 1);

  Scene& scene_;
  AppHost& host_;
  bool quit_ = false;
};

}  // namespace tb
