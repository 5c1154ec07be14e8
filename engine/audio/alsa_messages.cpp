// alsa-lib's error handler, set through the libasound that SDL loads (see alsa_messages.h).
#include "engine/audio/alsa_messages.h"

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <thread>
#endif

namespace tb {

#if defined(__linux__) && !defined(__EMSCRIPTEN__)

namespace {
// alsa-lib's snd_lib_error_handler_t and snd_lib_error_set_handler, as <alsa/error.h> declares
// them (the header is not needed, nor is the library at build time).
using ErrorHandler = void (*)(const char* file, int line, const char* function, int err,
                              const char* fmt, ...);
using SetErrorHandler = int (*)(ErrorHandler);

std::mutex gMutex;  // alsa-lib reports from SDL's threads too (the device watcher)
std::string gFirst;
// Only the thread that opens the device is listened to. SDL's device watcher lists the devices
// meanwhile, and alsa-lib means to hide what that listing trips over (its own per-thread
// handler, which a program's handler replaces), so those messages are not the cause.
std::thread::id gOpener;

void Keep(const char* /*file*/, int /*line*/, const char* /*function*/, int /*err*/,
          const char* fmt, ...) {
  if (fmt == nullptr)
    return;
  std::lock_guard<std::mutex> lock(gMutex);
  if (!gFirst.empty() || std::this_thread::get_id() != gOpener)
    return;
  char text[256];
  va_list args;
  va_start(args, fmt);
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wformat-nonliteral"
#endif
  std::vsnprintf(text, sizeof text, fmt, args);
#if defined(__clang__)
#pragma clang diagnostic pop
#endif
  va_end(args);
  gFirst = text;
}

// Sets the handler once. The library stays loaded for the life of the process: closing it could
// unload it, and SDL's next load would bring back the default handler.
void InstallOnce() {
  static const bool installed = [] {
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (alsa == nullptr)
      return false;  // no alsa-lib: SDL has no ALSA output either, so nothing to quiet
    auto set = reinterpret_cast<SetErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
    return set != nullptr && set(&Keep) == 0;
  }();
  (void)installed;
}
}  // namespace

void AlsaMessages::Capture() {
  InstallOnce();
  std::lock_guard<std::mutex> lock(gMutex);
  gFirst.clear();
  gOpener = std::this_thread::get_id();
}

std::string AlsaMessages::First() {
  std::lock_guard<std::mutex> lock(gMutex);
  return gFirst;
}

#else

void AlsaMessages::Capture() {}

std::string AlsaMessages::First() {
  return "";
}

#endif

}  // namespace tb
