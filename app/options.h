// The command line of tinkerbox, parsed into options.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace tb {

struct AppOptions {
  bool headless = false;
  bool automation = false;            // commands on stdin, answers on stdout
  std::optional<std::string> script;  // commands from a file
  std::optional<uint64_t> seed;
  std::optional<std::string> prefsDir;
  std::optional<std::string> screenshot;
  std::optional<int> frames;
  int width = 540, height = 960;  // logical window size
  bool sizeGiven = false;         // --size was passed: headless draws at that size too
  bool demo = false;              // the built-in demo scene even when a main scene exists
  bool timeToFirstFrame = false;
  // "portrait" or "landscape": every board asks for that screen shape (no shipped board needs
  // one), so the "turn your phone" screen can be seen and tested.
  std::optional<std::string> boardNeeds;
  bool workInSlices = false;  // side work (hints) in slices across frames, as in the browser
  bool help = false;
};

// False with a message for an unknown flag or a bad value.
bool ParseAppOptions(int argc, char** argv, AppOptions& out, std::string& error);
const char* AppUsage();

}  // namespace tb
