// Input snapshot per frame and its static view.
#include "engine/core/input.h"

#include <algorithm>

#include "engine/core/scene.h"

namespace tb {

void InputState::QueuePointerDown(Vec2 pos) {
  queue_.push_back({Kind::Down, pos, {}});
}
void InputState::QueuePointerMove(Vec2 pos) {
  queue_.push_back({Kind::Move, pos, {}});
}
void InputState::QueuePointerUp(Vec2 pos) {
  queue_.push_back({Kind::Up, pos, {}});
}
void InputState::QueueKeyDown(std::string keyName) {
  queue_.push_back({Kind::Key, {}, std::move(keyName)});
}

// Clears what lasts one frame (down_, up_, keys_), while held_ and position_ carry over. The queue
// is then drained in order up to a second press or release. With Down, Up, Down queued, three
// calls in a row report a press, a release and a press.
void InputState::BeginFrame() {
  down_ = false;
  up_ = false;
  keys_.clear();
  bool transition = false;  // at most one press or release per frame
  while (!queue_.empty()) {
    Event& e = queue_.front();
    if (e.kind == Kind::Down || e.kind == Kind::Up) {
      // Leaves before pop_front, so this event and everything queued behind it, moves and keys
      // included, keep their order for the next frame.
      if (transition)
        break;
      bool press = e.kind == Kind::Down;
      if (press != held_) {  // a press while held (or a release while up) only moves
        transition = true;
        held_ = press;
        (press ? down_ : up_) = true;
      }
      position_ = e.pos;
    } else if (e.kind == Kind::Move) {
      position_ = e.pos;
    } else {
      // Moving the name out is fine because the event is popped straight after.
      keys_.push_back(std::move(e.key));
    }
    queue_.pop_front();
  }
}

bool InputState::KeyDown(const std::string& name) const {
  return std::find(keys_.begin(), keys_.end(), name) != keys_.end();
}

// Null while no scene is current; the getters below then answer false, a zero position or a zero
// size.
static InputState* Current() {
  Scene* s = Scene::Current();
  return s ? &s->GetInput() : nullptr;
}

bool Input::GetPointerDown() {
  return Current() && Current()->PointerDown();
}
bool Input::GetPointer() {
  return Current() && Current()->PointerHeld();
}
bool Input::GetPointerUp() {
  return Current() && Current()->PointerUp();
}
Vec2 Input::PointerPosition() {
  return Current() ? Current()->PointerPosition() : Vec2{};
}
bool Input::GetKeyDown(const std::string& name) {
  return Current() && Current()->KeyDown(name);
}
int Input::ScreenWidth() {
  return Current() ? Current()->ScreenWidth() : 0;
}
int Input::ScreenHeight() {
  return Current() ? Current()->ScreenHeight() : 0;
}

}  // namespace tb
