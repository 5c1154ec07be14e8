// MusicStream: SDL_mixer's one music stream, lent to one audio source at a time. A long clip (the
// music loops) played through it is decoded as it plays, so only the decoder's state is held
// instead of the whole clip in the mixer's format.
#pragma once

namespace tb {

class AudioClip;

struct MusicStream {
  enum class Start {
    Playing,  // the owner's clip plays from its beginning
    Busy,     // another owner's clip is still playing: play this one some other way
    Failed,   // the file would not open or play (reported): the clip stays silent
  };
  // Opens `clip` and plays it for `owner`, looped or once, at mixer volume `volume` (0..128).
  // Frees what the stream played before. Playing resumes the stream, so callers wait while the
  // app is away (AudioSource does).
  static Start Play(const void* owner, AudioClip& clip, bool loop, int volume);
  // Whether owner's clip is playing (paused counts; a clip played once ends by itself).
  static bool Playing(const void* owner);
  static void SetVolume(const void* owner, int volume);
  // Halts and frees owner's clip; nothing when the stream is someone else's.
  static void Stop(const void* owner);
  static const void* Owner();  // who played the stream last, null when free
  static int Volume();         // the stream's mixer volume, -1 when the device is closed

  // For the device: pause or resume the stream, and free it before the device closes.
  static void Pause(bool paused);
  static void Release();
};

}  // namespace tb
