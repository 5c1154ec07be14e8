// The one music stream: who holds it, and the SDL_mixer music it plays.
#include "engine/audio/music_stream.h"

#include <SDL_mixer.h>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/core/log.h"

namespace tb {

namespace {
// Set together only once Play has the music running, and cleared together by FreeMusic. A clip
// that ends by itself leaves both set until the next Play, Stop or Release, so a set gOwner alone
// does not mean that something is playing. The owner pointer is only compared, never dereferenced.
const void* gOwner = nullptr;
Mix_Music* gMusic = nullptr;

void FreeMusic() {
  if (gMusic) {
    Mix_HaltMusic();
    Mix_FreeMusic(gMusic);
  }
  gMusic = nullptr;
  gOwner = nullptr;
}
}  // namespace

MusicStream::Start MusicStream::Play(const void* owner, AudioClip& clip, bool loop, int volume) {
  if (!AudioDevice::IsOpen())
    return Start::Failed;
  // A finished clip no longer blocks others even though its owner is still recorded. The same
  // owner passes through and restarts the stream.
  if (gOwner && gOwner != owner && Mix_PlayingMusic())
    return Start::Busy;
  FreeMusic();
  auto* music = static_cast<Mix_Music*>(clip.OpenStream());
  if (!music)
    return Start::Failed;  // OpenStream said why
  Mix_VolumeMusic(volume);
  if (Mix_PlayMusic(music, loop ? -1 : 1) != 0) {
    Log::Error("Audio: cannot play " + clip.Name() + ": " + Mix_GetError());
    // gMusic does not hold this music yet, so FreeMusic could not free it later.
    Mix_FreeMusic(music);
    return Start::Failed;
  }
  gMusic = music;
  gOwner = owner;
  return Start::Playing;
}

bool MusicStream::Playing(const void* owner) {
  return owner && owner == gOwner && gMusic && Mix_PlayingMusic();
}

void MusicStream::SetVolume(const void* owner, int volume) {
  if (owner && owner == gOwner && gMusic)
    Mix_VolumeMusic(volume);
}

void MusicStream::Stop(const void* owner) {
  if (owner && owner == gOwner)
    FreeMusic();
}

const void* MusicStream::Owner() {
  return gOwner;
}

int MusicStream::Volume() {
  return AudioDevice::IsOpen() ? Mix_VolumeMusic(-1) : -1;
}

void MusicStream::Pause(bool paused) {
  if (!AudioDevice::IsOpen())
    return;
  if (paused) {
    Mix_PauseMusic();
  } else {
    Mix_ResumeMusic();
  }
}

void MusicStream::Release() {
  FreeMusic();
}

}  // namespace tb
