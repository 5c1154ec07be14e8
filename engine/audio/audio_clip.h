// AudioClip: a sound loaded from a WAV under assets/sounds, shared by every source that plays it.
#pragma once

#include <memory>
#include <string>

namespace tb {

class AudioClip {
 public:
  // Loads assets/sounds/<name>.wav (cached by name). Returns null, logged once, when missing.
  static std::shared_ptr<AudioClip> Load(const std::string& name);
  const std::string& Name() const { return name_; }
  double LengthSeconds() const { return length_; }
  void* NativeChunk() const { return chunk_; }  // Mix_Chunk*, null without an audio device

  AudioClip(std::string name, double length, void* chunk);
  ~AudioClip();

 private:
  std::string name_;
  double length_ = 0;
  void* chunk_ = nullptr;
};

}  // namespace tb
