// The process-wide audio device: opened once by the app; tests and CI run without one.
#pragma once

namespace tb {

struct AudioDevice {
  // Opens SDL_mixer; on failure the app runs silent and says so once in the log.
  static bool Open();
  // Says that Open comes a little later (the app opens the device once its first frame is on
  // screen): sources asked to play until then wait, and start from their clip's beginning once
  // the device is open. The next Open or Close ends the wait, whether or not a device opened.
  static void OpenLater();
  static bool OpenPending();
  // Halts every channel and the music stream, frees the loaded chunks and the stream's music,
  // and closes the mixer. Also forgets that a failed Open was reported, so the next failure is
  // reported again.
  static void Close();
  static bool IsOpen();
  // Pauses or resumes every channel and the music stream (going to the background and back).
  // While paused no source starts a channel or the stream: they wait for the resume.
  static void PauseAll(bool paused);
  static bool Paused();

  // Mixer channels, one per playing source: a free one, growing the mixer when all are taken.
  // -1 when the device is not open.
  static int AcquireChannel();
  static void ReleaseChannel(int channel);
  // The mixer volume (0..128) a channel plays at; -1 when the device is not open.
  static int ChannelVolume(int channel);
  static int AllocatedChannels();  // channels the mixer holds now (0 when closed)
  // Changes with every Open: a channel acquired under another generation is no longer yours.
  static unsigned Generation();
};

}  // namespace tb
