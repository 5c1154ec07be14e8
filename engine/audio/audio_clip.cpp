// Loading and caching of WAV (or Ogg) clips; the length is read from the file's headers.
#include "engine/audio/audio_clip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <atomic>
#include <cstdint>
#include <fstream>
#include <map>
#include <mutex>
#include <set>

#include "engine/audio/audio_device.h"
#include "engine/core/assets.h"
#include "engine/core/log.h"

namespace tb {

namespace {
// Every clip alive, cached or not, so closing the device can free all their chunks.
std::set<AudioClip*>& Live() {
  static std::set<AudioClip*> live;
  return live;
}
std::map<std::string, std::shared_ptr<AudioClip>>& Cache() {
  // Made after Live() so that it is destroyed first: cached clips leave Live() as they go.
  Live();
  static std::map<std::string, std::shared_ptr<AudioClip>> cache;
  return cache;
}
// Names already reported missing or unreadable: each is reported once, then null is quick.
std::set<std::string>& Failed() {
  static std::set<std::string> failed;
  return failed;
}

// Clips with more sample bytes than this in the mixer's format (the music loops) stream, or
// decode on a worker thread when the stream is taken: turning a long loop into that format takes
// tens of milliseconds and megabytes. The decoded size decides, not the file's: an Ogg loop is a
// small file.
constexpr double kLongClipBytes = 256u << 10;

// One SDL_mixer load at a time, chunk or music: its loaders share state, and its built-in Ogg
// decoder failed about one load in 150 ("Unrecognized audio format") while the worker decoded
// another. An Ogg chunk's decode holds the mixer's audio lock anyway, so a load meanwhile waits
// for the worker either way.
std::mutex& LoadLock() {
  static std::mutex loading;
  return loading;
}
Mix_Chunk* LoadChunk(const std::string& path) {
  std::lock_guard<std::mutex> lock(LoadLock());
  return Mix_LoadWAV(path.c_str());
}
Mix_Music* LoadMusic(const std::string& path) {
  std::lock_guard<std::mutex> lock(LoadLock());
  return Mix_LoadMUS(path.c_str());
}

// The bytes a clip of this length takes once decoded for the open device.
double DecodedBytes(double seconds) {
  int rate = 0, channels = 0;
  Uint16 format = 0;
  if (!Mix_QuerySpec(&rate, &format, &channels))
    return 0;
  return seconds * rate * channels * (SDL_AUDIO_BITSIZE(format) / 8.0);
}

uint32_t Le32(const unsigned char* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
         static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}
}  // namespace

std::optional<double> WavLengthSeconds(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in)
    return std::nullopt;
  unsigned char riff[12];
  if (!in.read(reinterpret_cast<char*>(riff), 12))
    return std::nullopt;
  if (std::string(reinterpret_cast<char*>(riff), 4) != "RIFF" ||
      std::string(reinterpret_cast<char*>(riff) + 8, 4) != "WAVE")
    return std::nullopt;
  uint32_t byteRate = 0;
  for (;;) {
    unsigned char head[8];
    if (!in.read(reinterpret_cast<char*>(head), 8))
      return std::nullopt;
    std::string id(reinterpret_cast<char*>(head), 4);
    uint32_t size = Le32(head + 4);
    if (id == "fmt ") {
      unsigned char fmt[16];
      if (size < 16 || !in.read(reinterpret_cast<char*>(fmt), 16))
        return std::nullopt;
      byteRate = Le32(fmt + 8);
      in.seekg(static_cast<std::streamoff>(size - 16 + (size & 1)), std::ios::cur);
    } else if (id == "data") {
      if (byteRate == 0)
        return std::nullopt;  // no format before the samples
      // A streamed file may leave the size unset: count what the file really holds.
      auto here = in.tellg();
      in.seekg(0, std::ios::end);
      auto rest = static_cast<uint64_t>(in.tellg() - here);
      uint64_t bytes = size < rest ? size : rest;
      return static_cast<double>(bytes) / byteRate;
    } else {
      in.seekg(static_cast<std::streamoff>(size + (size & 1)), std::ios::cur);
    }
    if (!in)
      return std::nullopt;
  }
}

// One decode on a worker thread. The worker writes chunk and error, then sets done; the main
// thread reads them only after SDL_WaitThread.
struct AudioClip::Decode {
  std::string path;
  SDL_Thread* thread = nullptr;
  Mix_Chunk* chunk = nullptr;
  std::string error;
  std::atomic<bool> done{false};

  static int Run(void* data) {
    auto* d = static_cast<Decode*>(data);
    d->chunk = LoadChunk(d->path);
    if (!d->chunk)
      d->error = Mix_GetError();
    d->done.store(true, std::memory_order_release);
    return 0;
  }
};

AudioClip::AudioClip(std::string name, double length, void* chunk)
    : name_(std::move(name)), length_(length), chunk_(chunk) {
  Live().insert(this);
}

AudioClip::AudioClip(std::string name, double length, std::filesystem::path file)
    : name_(std::move(name)), length_(length), file_(std::move(file)) {
  Live().insert(this);
}

AudioClip::~AudioClip() {
  ReleaseNative();
  Live().erase(this);
}

void* AudioClip::LoadNative() {
  if (decode_)
    FinishDecode();
  if (chunk_ || file_.empty() || decodeFailed_ || !AudioDevice::IsOpen())
    return chunk_;
  chunk_ = LoadChunk(file_.string());
  if (!chunk_) {
    decodeFailed_ = true;  // reported once; the clip stays silent
    Log::Error("Audio: cannot decode " + file_.string() + ": " + Mix_GetError());
  }
  return chunk_;
}

void* AudioClip::NativeIfReady() {
  if (decode_) {
    if (!decode_->done.load(std::memory_order_acquire))
      return nullptr;
    FinishDecode();
  }
  if (chunk_ || file_.empty() || decodeFailed_ || !AudioDevice::IsOpen())
    return chunk_;
  if (DecodedBytes(length_) > kLongClipBytes) {
    StartDecode();
    if (decode_)
      return nullptr;
  }
  return LoadNative();
}

bool AudioClip::Streams() const {
  return !file_.empty() && AudioDevice::IsOpen() && DecodedBytes(length_) > kLongClipBytes;
}

void* AudioClip::OpenStream() {
  if (file_.empty() || decodeFailed_ || !AudioDevice::IsOpen())
    return nullptr;
  Mix_Music* music = LoadMusic(file_.string());
  if (!music) {
    decodeFailed_ = true;
    Log::Error("Audio: cannot open " + file_.string() + ": " + Mix_GetError());
  }
  return music;
}

void AudioClip::StartDecode() {
  auto decode = std::make_unique<Decode>();
  decode->path = file_.string();
  decode->thread = SDL_CreateThread(&Decode::Run, "tb_audio_decode", decode.get());
  // Without threads (some web builds) the caller decodes on the spot instead.
  if (decode->thread)
    decode_ = std::move(decode);
}

void AudioClip::FinishDecode() {
  SDL_WaitThread(decode_->thread, nullptr);
  std::unique_ptr<Decode> decode = std::move(decode_);
  if (decode->chunk) {
    chunk_ = decode->chunk;
  } else {
    decodeFailed_ = true;
    Log::Error("Audio: cannot decode " + decode->path + ": " + decode->error);
  }
}

void AudioClip::ReleaseNative() {
  if (decode_)
    FinishDecode();  // the chunk it made is freed with the rest
  // Chunks only exist while the device is open: Close releases them all before closing.
  if (chunk_ && AudioDevice::IsOpen())
    Mix_FreeChunk(static_cast<Mix_Chunk*>(chunk_));
  chunk_ = nullptr;
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& name) {
  auto& cache = Cache();
  if (auto it = cache.find(name); it != cache.end())
    return it->second;
  if (Failed().count(name))
    return nullptr;
  std::filesystem::path file = AssetPath("sounds/" + name + ".wav");
  std::error_code ec;
  bool ogg = false;
  if (!std::filesystem::is_regular_file(file, ec)) {
    // The web build ships its sounds as Ogg Vorbis.
    std::filesystem::path compressed = AssetPath("sounds/" + name + ".ogg");
    if (!std::filesystem::is_regular_file(compressed, ec)) {
      Failed().insert(name);
      Log::Error("Audio: missing sound " + file.string());
      return nullptr;
    }
    file = std::move(compressed);
    ogg = true;
  }
  std::optional<double> length = ogg ? OggLengthSeconds(file) : WavLengthSeconds(file);
  if (!length) {
    Failed().insert(name);
    Log::Error(std::string("Audio: not a ") + (ogg ? "Ogg Vorbis" : "WAV") +
               " file: " + file.string());
    return nullptr;
  }
  auto clip = std::make_shared<AudioClip>(name, *length, file);
  // A short clip is ready at once; a long one opens its stream when played.
  if (!clip->Streams())
    clip->NativeIfReady();
  cache[name] = clip;
  return clip;
}

void AudioClip::ClearCache() {
  Cache().clear();
  Failed().clear();
}

void AudioClip::ReleaseAllNative() {
  for (AudioClip* clip : Live())
    clip->ReleaseNative();
}

void AudioClip::PrepareAllNative() {
  for (AudioClip* clip : Live())
    if (!clip->Streams())
      clip->NativeIfReady();
}

}  // namespace tb
