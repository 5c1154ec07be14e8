// Command line parsing for tinkerbox.
#include "app/options.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace tb {

namespace {

// Accepts a string only if all of it reads as one decimal number that fits 64 bits, and writes out
// only on success. The minus is refused up front because strtoull accepts a sign and wraps: "-1"
// would come back as 18446744073709551615.
bool ParseUnsigned(const char* text, uint64_t& out) {
  if (!text || !*text || *text == '-')
    return false;
  char* end = nullptr;
  // strtoull sets errno on overflow but never clears it, so an ERANGE left by an earlier call
  // would reject a good number.
  errno = 0;
  const unsigned long long v = std::strtoull(text, &end, 10);
  // With "12x" the conversion stops at the x, so end is not at the terminator and the text is
  // refused rather than read as 12.
  if (*end != '\0' || errno == ERANGE)
    return false;
  out = v;
  return true;
}

// Range 1 to limit inclusive. The comparison is made in 64 bits before narrowing: 4294967297 cast
// straight to a 32-bit int would pass as 1.
bool ParsePositive(const char* text, int limit, int& out) {
  uint64_t v;
  if (!ParseUnsigned(text, v) || v == 0 || v > static_cast<uint64_t>(limit))
    return false;
  out = static_cast<int>(v);
  return true;
}

}  // namespace

// The text ends in a newline, and main prints it straight after the error line or alone for
// --help.
const char* AppUsage() {
  return "usage: tinkerbox [--headless] [--automation] [--script FILE] [--seed N]\n"
         "                 [--prefs-dir DIR] [--screenshot FILE] [--frames N] [--size WxH]\n"
         "                 [--demo] [--time-to-first-frame] [--board-needs SHAPE]\n"
         "                 [--work-in-slices]\n"
         "  --headless             no window: fixed 1/60 s frames, software rendering\n"
         "  --automation           read automation commands on stdin, answer JSON on stdout\n"
         "  --script FILE          run automation commands from FILE; exit 1 at a failure\n"
         "  --seed N               seed the game's random generator\n"
         "  --prefs-dir DIR        keep preferences in DIR (else $TINKERBOX_PREFS_DIR, else\n"
         "                         the per-user data folder)\n"
         "  --screenshot FILE      headless: write the frame to FILE (PNG) after the frames\n"
         "  --frames N             headless: frames to run before exiting (default 10)\n"
         "  --size WxH             logical window size (default 540x960); headless: the\n"
         "                         picture's size in pixels (default 1080x1920)\n"
         "  --demo                 show the built-in demo scene\n"
         "  --time-to-first-frame  print the time from process start to the first presented\n"
         "                         frame, then exit\n"
         "  --board-needs SHAPE    portrait or landscape: every board asks for that screen\n"
         "                         shape, and the other one shows \"Turn your phone\" (for\n"
         "                         tests; every shipped board fits both)\n"
         "  --work-in-slices       work hints out in slices across frames, as the browser\n"
         "                         build does, instead of on a worker thread\n";
}

// Reads the words left to right and writes each option as it is met, so a repeated flag keeps its
// last value. After a false return, out may hold the options read so far and should not be used.
bool ParseAppOptions(int argc, char** argv, AppOptions& out, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Flags taking a value read the next word.
    auto value = [&](const char*& v) {
      if (i + 1 >= argc) {
        error = arg + " needs a value";
        return false;
      }
      // Advances the loop's own index, captured by reference, so the value is not read again as an
      // option.
      v = argv[++i];
      return true;
    };
    const char* v = nullptr;
    if (arg == "--headless") {
      out.headless = true;
    } else if (arg == "--automation") {
      out.automation = true;
    } else if (arg == "--demo") {
      out.demo = true;
    } else if (arg == "--time-to-first-frame") {
      out.timeToFirstFrame = true;
    } else if (arg == "--work-in-slices") {
      out.workInSlices = true;
    } else if (arg == "--help" || arg == "-h") {
      // Parsing goes on after this, so a bad word later in the line still ends in an error instead
      // of the help.
      out.help = true;
    } else if (arg == "--script") {
      if (!value(v))
        return false;
      out.script = v;
    } else if (arg == "--board-needs") {
      if (!value(v))
        return false;
      // Checked here so that Run passes on only one of these two names.
      if (std::strcmp(v, "portrait") != 0 && std::strcmp(v, "landscape") != 0) {
        error = std::string("--board-needs needs portrait or landscape, got \"") + v + "\"";
        return false;
      }
      out.boardNeeds = v;
    } else if (arg == "--prefs-dir") {
      if (!value(v))
        return false;
      out.prefsDir = v;
    } else if (arg == "--screenshot") {
      if (!value(v))
        return false;
      out.screenshot = v;
    } else if (arg == "--seed") {
      if (!value(v))
        return false;
      uint64_t seed;
      // 0 is a valid seed; the optional tells it apart from no seed at all.
      if (!ParseUnsigned(v, seed)) {
        error = std::string("--seed needs a whole number from 0, got \"") + v + "\"";
        return false;
      }
      out.seed = seed;
    } else if (arg == "--frames") {
      if (!value(v))
        return false;
      int frames;
      if (!ParsePositive(v, 1000000, frames)) {
        error = std::string("--frames needs a whole number from 1 to 1000000, got \"") + v + "\"";
        return false;
      }
      out.frames = frames;
    } else if (arg == "--size") {
      if (!value(v))
        return false;
      // Splits at the first x: "540x960" gives "540" and "960", while "540x960x2" leaves "960x2",
      // which ParsePositive refuses. Without an x, the test below stops before x + 1 is formed.
      const char* x = std::strchr(v, 'x');
      std::string w = x ? std::string(v, x) : std::string();
      if (!x || !ParsePositive(w.c_str(), 16384, out.width) ||
          !ParsePositive(x + 1, 16384, out.height)) {
        error = std::string("--size needs WIDTHxHEIGHT, e.g. 540x960, got \"") + v + "\"";
        return false;
      }
      // Width and height have defaults, so only this flag shows that a size was asked for; Run
      // then uses it for the headless picture too.
      out.sizeGiven = true;
    } else {
      error = "unknown option \"" + arg + "\"";
      return false;
    }
  }
  // Tested after the loop so that the order of the two flags does not matter.
  if (out.automation && out.script) {
    error = "--automation and --script cannot be combined";
    return false;
  }
  return true;
}

}  // namespace tb
