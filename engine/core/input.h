// Input: the primary pointer (left mouse button or first touch) and keys, fed from outside
// (a backend, the automation script or a test) and read by components as this frame's snapshot.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace tb {

class InputState {
 public:
  // Feeding side. Positions are screen pixels, origin bottom left, y up.
  void QueuePointerDown(Vec2 pos);
  void QueuePointerMove(Vec2 pos);
  void QueuePointerUp(Vec2 pos);
  void QueueKeyDown(std::string keyName);
  void SetScreenSize(int width, int height) {
    width_ = width;
    height_ = height;
  }
  bool HasQueuedEvents() const { return !queue_.empty(); }

  // Takes queued events into this frame's snapshot. A press and a release never land in the
  // same frame: the release waits for the next one, so every tap is seen going down, then up.
  void BeginFrame();

  bool PointerDown() const { return down_; }
  bool PointerHeld() const { return held_; }
  bool PointerUp() const { return up_; }
  Vec2 PointerPosition() const { return position_; }
  bool KeyDown(const std::string& name) const;
  int ScreenWidth() const { return width_; }
  int ScreenHeight() const { return height_; }

 private:
  enum class Kind { Down, Move, Up, Key };
  struct Event {
    Kind kind;
    Vec2 pos;
    std::string key;
  };
  std::deque<Event> queue_;
  std::vector<std::string> keys_;
  bool down_ = false, held_ = false, up_ = false;
  Vec2 position_{};
  int width_ = 1080, height_ = 1920;
};

// Static view of the current scene's input, for components.
struct Input {
  static bool GetPointerDown();
  static bool GetPointer();  // held
  static bool GetPointerUp();
  static Vec2 PointerPosition();
  static bool GetKeyDown(const std::string& name);
  static int ScreenWidth();
  static int ScreenHeight();
};

}  // namespace tb
