// AudioClip: a sound loaded from a WAV (or, where only that is shipped, an Ogg Vorbis file) under
// assets/sounds, shared by every source that plays it.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace tb {

class AudioClip {
 public:
  // Loads assets/sounds/<name>.wav, else <name>.ogg (cached by name). Returns null, logged once,
  // when neither is there.
  // The length comes from the file's header, so silent runs know it as well; a short clip's
  // mixer chunk is loaded too when the audio device is open.
  static std::shared_ptr<AudioClip> Load(const std::string& name);
  // Forgets every cached clip and every name already reported missing (tests switching data
  // folders). Clips still held elsewhere stay usable.
  static void ClearCache();
  // Frees the mixer chunks of every live clip; the device calls it before closing.
  static void ReleaseAllNative();
  // NativeIfReady for every short clip alive: the device calls it once open, so clips loaded
  // while it was closed are ready before they are first played.
  static void PrepareAllNative();

  const std::string& Name() const { return name_; }
  double LengthSeconds() const { return length_; }
  void* NativeChunk() const { return chunk_; }  // Mix_Chunk*, null without an audio device
  // Loads the mixer chunk now if the device is open and it is not loaded yet (a clip loaded
  // while the app was silent), waiting for a background decode. Returns the chunk or null.
  void* LoadNative();
  // The chunk without waiting: a small clip is decoded on the spot, a long one on a worker
  // thread, and null comes back until that is done (see Decoding).
  void* NativeIfReady();
  // A long clip (the music loops), with the device open: it plays through the mixer's music
  // stream, decoded as it plays, and is decoded whole only when the stream is taken.
  bool Streams() const;
  // Opens the file as mixer music (a Mix_Music* the caller frees), or null, reported once: the
  // clip is silent from then on.
  void* OpenStream();
  // A background decode is running or finished but not yet taken by NativeIfReady/LoadNative.
  bool Decoding() const { return decode_ != nullptr; }
  void ReleaseNative();

  // A clip the caller made itself; it owns `chunk` (a Mix_Chunk*) from now on.
  AudioClip(std::string name, double length, void* chunk);
  AudioClip(std::string name, double length, std::filesystem::path file);
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;
  ~AudioClip();

 private:
  std::string name_;
  double length_ = 0;
  void* chunk_ = nullptr;
  struct Decode;
  void StartDecode();
  void FinishDecode();  // waits for the worker and takes its chunk

  std::filesystem::path file_;  // where LoadNative reads from; empty for made clips
  bool decodeFailed_ = false;
  std::unique_ptr<Decode> decode_;
};

// Reads the length in seconds of a RIFF/WAVE file from its header; nullopt when it is not one.
std::optional<double> WavLengthSeconds(const std::filesystem::path& file);
// The length in seconds of an Ogg Vorbis file; nullopt when it is not one.
std::optional<double> OggLengthSeconds(const std::filesystem::path& file);

}  // namespace tb
