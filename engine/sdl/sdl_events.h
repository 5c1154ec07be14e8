// SdlEventTranslator: SDL events as our input. Mouse (left button) and touch (first finger)
// become one primary pointer in drawable pixels with the origin at the bottom left; keys go in
// by SDL's key name; window and app events become the lifecycle flags.
#pragma once

#include <SDL.h>

#include "engine/core/input.h"
#include "engine/core/math.h"
#include "engine/platform/platform.h"

namespace tb {

class SdlEventTranslator {
 public:
  // Window size in SDL's window (mouse) coordinates and in drawable pixels: on a high-DPI
  // display the two differ.
  void SetGeometry(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight);

  // Feeds one event in. Returns true when the window's size changed: the caller reads the new
  // sizes, calls SetGeometry and updates the input's screen size.
  bool Translate(const SDL_Event& e, InputState& input, PlatformEvents& events);

  bool PointerHeld() const { return source_ == Source::Mouse || source_ == Source::Finger; }

  // How soon after the window gains the focus a mouse press counts as the click that gave it.
  static constexpr Uint32 kFocusClickMs = 150;

 private:
  // FocusClick: a press that only brought the window back; it, its moves and its release are
  // dropped so that the click that ends the paused screen does not also play.
  enum class Source { None, Mouse, Finger, FocusClick };
  Vec2 FromWindow(int x, int y) const;
  Vec2 FromTouch(float x, float y) const;
  void GoToBackground(InputState& input, PlatformEvents& events, bool hidden);
  void ComeToForeground(PlatformEvents& events);

  int windowW_ = 1, windowH_ = 1, pixelW_ = 1, pixelH_ = 1;
  Source source_ = Source::None;
  bool focusClickPending_ = false;
  Uint32 focusGainedAt_ = 0;
  SDL_FingerID finger_ = 0;
  Vec2 last_{};
};

}  // namespace tb
