// SDL event translation into the input queue and the lifecycle flags.
#include "engine/sdl/sdl_events.h"

#include <algorithm>

namespace tb {

void SdlEventTranslator::SetGeometry(int windowWidth, int windowHeight, int pixelWidth,
                                     int pixelHeight) {
  windowW_ = std::max(1, windowWidth);
  windowH_ = std::max(1, windowHeight);
  pixelW_ = std::max(1, pixelWidth);
  pixelH_ = std::max(1, pixelHeight);
}

Vec2 SdlEventTranslator::FromWindow(int x, int y) const {
  float sx = static_cast<float>(pixelW_) / windowW_, sy = static_cast<float>(pixelH_) / windowH_;
  return {x * sx, pixelH_ - y * sy};
}

Vec2 SdlEventTranslator::FromTouch(float x, float y) const {
  return {x * pixelW_, (1.0f - y) * pixelH_};
}

void SdlEventTranslator::GoToBackground(InputState& input, PlatformEvents& events, bool hidden) {
  // A finger or button held while the app leaves would stay down forever: let it go.
  if (PointerHeld())
    input.QueuePointerUp(last_);
  focusClickPending_ = false;
  source_ = Source::None;
  events.wentToBackground = true;
  events.cameToForeground = false;  // only the last change of a pump counts after this one
  // Out of sight stays out of sight when the focus goes too (a hidden tab also loses it).
  events.hidden = events.hidden || hidden;
}

void SdlEventTranslator::ComeToForeground(PlatformEvents& events) {
  events.cameToForeground = true;
  events.hidden = false;
  events.redraw = true;
}

bool SdlEventTranslator::Translate(const SDL_Event& e, InputState& input, PlatformEvents& events) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
      // Touches arrive as finger events; their mouse copies (if any slip through) are skipped.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
        break;
      if (source_ != Source::None)
        break;
      // Window managers that focus on click also deliver that click to the window.
      if (focusClickPending_) {
        focusClickPending_ = false;
        if (e.button.timestamp - focusGainedAt_ <= kFocusClickMs) {
          source_ = Source::FocusClick;
          break;
        }
      }
      source_ = Source::Mouse;
      last_ = FromWindow(e.button.x, e.button.y);
      input.QueuePointerDown(last_);
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID || source_ != Source::Mouse)
        break;
      last_ = FromWindow(e.motion.x, e.motion.y);
      input.QueuePointerMove(last_);
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
        break;
      if (source_ == Source::FocusClick)
        source_ = Source::None;
      if (source_ != Source::Mouse)
        break;
      source_ = Source::None;
      last_ = FromWindow(e.button.x, e.button.y);
      input.QueuePointerUp(last_);
      break;
    case SDL_FINGERDOWN:
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID || source_ != Source::None)
        break;
      source_ = Source::Finger;
      finger_ = e.tfinger.fingerId;
      last_ = FromTouch(e.tfinger.x, e.tfinger.y);
      input.QueuePointerDown(last_);
      break;
    case SDL_FINGERMOTION:
      if (source_ != Source::Finger || e.tfinger.fingerId != finger_)
        break;
      last_ = FromTouch(e.tfinger.x, e.tfinger.y);
      input.QueuePointerMove(last_);
      break;
    case SDL_FINGERUP:
      if (source_ != Source::Finger || e.tfinger.fingerId != finger_)
        break;
      source_ = Source::None;
      last_ = FromTouch(e.tfinger.x, e.tfinger.y);
      input.QueuePointerUp(last_);
      break;
    case SDL_KEYDOWN:
      if (!e.key.repeat)
        input.QueueKeyDown(SDL_GetKeyName(e.key.keysym.sym));
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          events.redraw = true;
          return true;
        case SDL_WINDOWEVENT_EXPOSED:
          events.redraw = true;
          break;
        // A browser tab going hidden arrives as HIDDEN, and showing again as SHOWN.
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
          GoToBackground(input, events, true);
          break;
        // On the desktop an unfocused window counts as away: the game pauses and says so.
        case SDL_WINDOWEVENT_FOCUS_LOST:
          GoToBackground(input, events, false);
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          focusClickPending_ = true;
          focusGainedAt_ = e.window.timestamp;
          ComeToForeground(events);
          break;
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
          ComeToForeground(events);
          break;
        case SDL_WINDOWEVENT_CLOSE:
          events.quit = true;
          break;
        default:
          break;
      }
      break;
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
      GoToBackground(input, events, true);
      break;
    case SDL_APP_WILLENTERFOREGROUND:
    case SDL_APP_DIDENTERFOREGROUND:
      ComeToForeground(events);
      break;
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
      events.quit = true;
      break;
    default:
      break;
  }
  return false;
}

}  // namespace tb
