// TextureLru: the bookkeeping both render caches share. Values by key, most recently used first,
// dropped from the least recently used end past a count or byte limit (the newest always stays;
// room for a new value can be made before it exists), and the working set of the frame being
// drawn: what was used since the last BeginFrame.
#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace tb {

template <class Value>
class TextureLru {
 public:
  using Release = void (*)(Value&);  // frees what a dropped value holds

  TextureLru(Release release, size_t maxCount, size_t maxBytes)
      : release_(release), maxCount_(maxCount), maxBytes_(maxBytes) {}
  ~TextureLru() {
    EndFrame();
    for (Entry& e : lru_)
      release_(e.value);
  }
  TextureLru(const TextureLru&) = delete;
  TextureLru& operator=(const TextureLru&) = delete;

  // The value under `key`, now the most recently used; null when there is none.
  Value* Find(const std::string& key) {
    auto it = byKey_.find(key);
    if (it == byKey_.end())
      return nullptr;
    lru_.splice(lru_.begin(), lru_, it->second);
    Touch(*it->second);
    return &it->second->value;
  }

  // Drops the oldest until a value of `bytes` more fits under both limits. Called before a new
  // value is made, so the cache is not full while the new texture and the raster it is copied
  // from exist side by side: that moment is the process's peak memory.
  void MakeRoom(size_t bytes) {
    while (!lru_.empty() && (lru_.size() + 1 > maxCount_ || bytes_ + bytes > maxBytes_))
      DropOldest();
  }

  // Adds a value for a key not held yet, then drops the oldest past the limits.
  Value& Insert(std::string key, Value value, size_t bytes) {
    lru_.push_front({std::move(key), std::move(value), bytes, 0});
    byKey_[lru_.front().key] = lru_.begin();
    bytes_ += bytes;
    Touch(lru_.front());
    Evict();
    return lru_.front().value;
  }

  void SetLimits(size_t maxCount, size_t maxBytes) {
    maxCount_ = maxCount;
    maxBytes_ = maxBytes;
    Evict();
  }

  // While on, a value the frame being drawn has used is kept when it is dropped, until EndFrame:
  // a painter that resolves all of a frame's textures before it draws them (to draw them in a
  // better order) needs each one to outlive that. Values the frame has not used go at once.
  void KeepFrameValuesUntilEndFrame(bool on) { keepFrameValues_ = on; }
  // Releases the values kept for the frame that ends.
  void EndFrame() {
    for (Value& v : kept_)
      release_(v);
    kept_.clear();
  }

  // A new frame's working set starts empty.
  void BeginFrame() {
    EndFrame();
    ++frame_;
    frameCount_ = 0;
    frameBytes_ = 0;
  }

  size_t Count() const { return lru_.size(); }
  size_t Bytes() const { return bytes_; }
  size_t MaxCount() const { return maxCount_; }
  size_t MaxBytes() const { return maxBytes_; }
  size_t FrameCount() const { return frameCount_; }
  size_t FrameBytes() const { return frameBytes_; }

 private:
  struct Entry {
    std::string key;
    Value value;
    size_t bytes;
    uint64_t frame;  // the last frame that used it (0: none yet)
  };

  void Touch(Entry& e) {
    if (e.frame == frame_)
      return;
    e.frame = frame_;
    ++frameCount_;
    frameBytes_ += e.bytes;
  }

  void Evict() {
    while (lru_.size() > 1 && (lru_.size() > maxCount_ || bytes_ > maxBytes_))
      DropOldest();
  }

  void DropOldest() {
    Entry& e = lru_.back();
    bool keep = false;
    if (e.frame == frame_) {
      // Used in this frame: it stops counting towards the frame's set once it is gone.
      --frameCount_;
      frameBytes_ -= e.bytes;
      keep = keepFrameValues_;
    }
    if (keep)
      kept_.push_back(std::move(e.value));
    else
      release_(e.value);
    bytes_ -= e.bytes;
    byKey_.erase(e.key);
    lru_.pop_back();
  }

  Release release_;
  std::list<Entry> lru_;  // front: most recently used
  std::unordered_map<std::string, typename std::list<Entry>::iterator> byKey_;
  size_t bytes_ = 0;
  size_t maxCount_, maxBytes_;
  uint64_t frame_ = 1;
  size_t frameCount_ = 0, frameBytes_ = 0;
  bool keepFrameValues_ = false;
  std::vector<Value> kept_;  // dropped, used by the frame being drawn
};

}  // namespace tb
