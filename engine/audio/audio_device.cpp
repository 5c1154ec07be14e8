// The SDL_mixer device and its channel allocation.
#include "engine/audio/audio_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <string>
#include <vector>

#include "engine/audio/alsa_messages.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/music_stream.h"
#include "engine/core/log.h"

namespace tb {

namespace {
constexpr int kInitialChannels = 32;

bool gOpen = false;
bool gPaused = false;
bool gPending = false;  // OpenLater was called and no Open or Close since
bool gReportedSilent = false;
bool gSubsystemUp = false;  // SDL's audio subsystem, kept once started (see Open)
unsigned gGeneration = 0;   // bumped by every Open, so channels from an earlier opening are stale
std::vector<bool> gTaken;   // one flag per allocated mixer channel

// The mixer stamps a channel's pause with SDL's millisecond clock and reads a stamp of 0 as "not
// paused", so a pause made in SDL's first millisecond (or at the clock's wrap after 49.7 days)
// is lost and the channel plays on: a pause that did not hold is made again on the next tick.
void PauseChannels() {
  Mix_Pause(-1);
  for (int tries = 0; tries < 3 && Mix_Paused(-1) < Mix_Playing(-1); ++tries) {
    SDL_Delay(1);
    Mix_Pause(-1);
  }
}

void ReportSilent(const std::string& why) {
  if (gReportedSilent)
    return;
  gReportedSilent = true;
  const std::string alsa = AlsaMessages::First();
  Log::Info("Audio: no audio device (" + why + (alsa.empty() ? "" : "; alsa-lib: " + alsa) +
            "), running silent");
}
}  // namespace

void AudioDevice::OpenLater() {
  if (!gOpen)
    gPending = true;
}

bool AudioDevice::OpenPending() {
  return gPending;
}

bool AudioDevice::Open() {
  gPending = false;
  if (gOpen)
    return true;
  // alsa-lib's lines stay off the terminal; the first one that explains a failure goes into the
  // app's own line instead.
  AlsaMessages::Capture();
  if (!gSubsystemUp) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      ReportSilent(SDL_GetError());
      return false;
    }
    gSubsystemUp = true;
  }
  // Afresh for the opening: starting the subsystem lists the devices, which trips over
  // definitions for cards this machine lacks ("cannot find card '$CARD'") without failing.
  AlsaMessages::Capture();
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    // The subsystem stays up: quitting it here waits for SDL's device-watching thread to end
    // its sleep (about a tenth of a second with ALSA and no sound card), which would delay the
    // first frame on every machine without a working device.
    ReportSilent(Mix_GetError());
    return false;
  }
  int channels = Mix_AllocateChannels(kInitialChannels);
  gTaken.assign(static_cast<size_t>(channels), false);
  gOpen = true;
  ++gGeneration;
  // Opened while the app is away (it went to the background before its first frame was done):
  // nothing plays yet, and the sources wait for the app to come back before they start.
  // The short clips the scene already loaded get their chunks now; the music streams.
  AudioClip::PrepareAllNative();
  return true;
}

void AudioDevice::Close() {
  gPending = false;
  gReportedSilent = false;  // a later Open that fails says so again
  if (!gOpen)
    return;
  MusicStream::Release();
  Mix_HaltChannel(-1);
  AudioClip::ReleaseAllNative();
  Mix_AllocateChannels(0);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  gSubsystemUp = false;
  gTaken.clear();
  gOpen = false;
  gPaused = false;
}

bool AudioDevice::IsOpen() {
  return gOpen;
}

void AudioDevice::PauseAll(bool paused) {
  gPaused = paused;
  if (!gOpen)
    return;
  if (paused) {
    PauseChannels();
  } else {
    Mix_Resume(-1);
  }
  MusicStream::Pause(paused);
}

bool AudioDevice::Paused() {
  return gPaused;
}

int AudioDevice::AcquireChannel() {
  if (!gOpen)
    return -1;
  for (size_t i = 0; i < gTaken.size(); ++i) {
    if (!gTaken[i]) {
      gTaken[i] = true;
      return static_cast<int>(i);
    }
  }
  // Every channel has an owner: double the mixer's channels.
  int first = static_cast<int>(gTaken.size());
  int want = first == 0 ? kInitialChannels : first * 2;
  int got = Mix_AllocateChannels(want);
  if (got <= first) {
    Log::Error("Audio: could not grow the mixer past " + std::to_string(first) + " channels");
    return -1;
  }
  gTaken.resize(static_cast<size_t>(got), false);
  gTaken[static_cast<size_t>(first)] = true;
  return first;
}

void AudioDevice::ReleaseChannel(int channel) {
  if (!gOpen || channel < 0 || static_cast<size_t>(channel) >= gTaken.size())
    return;
  Mix_HaltChannel(channel);
  gTaken[static_cast<size_t>(channel)] = false;
}

int AudioDevice::ChannelVolume(int channel) {
  if (!gOpen || channel < 0 || static_cast<size_t>(channel) >= gTaken.size())
    return -1;
  return Mix_Volume(channel, -1);
}

unsigned AudioDevice::Generation() {
  return gGeneration;
}

int AudioDevice::AllocatedChannels() {
  return gOpen ? static_cast<int>(gTaken.size()) : 0;
}

}  // namespace tb
