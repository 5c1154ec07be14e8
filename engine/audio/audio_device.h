// The process-wide audio device: opened once by the app; tests and CI run without one.
#pragma once

namespace tb {

struct AudioDevice {
  // Opens SDL_mixer; on failure the app runs silent and says so once in the log.
  static bool Open();
  static void Close();
  static bool IsOpen();
  static void PauseAll(bool paused);
};

}  // namespace tb
