// SDL events as our input, without a window: mouse and touch share one pointer in drawable
// pixels with y up, keys keep SDL's names, window and app events set the lifecycle flags.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/sdl/sdl_events.h"

namespace tb::test {
namespace {

SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x, e.motion.y = y, e.motion.which = which;
  } else {
    e.button.x = x, e.button.y = y, e.button.button = button, e.button.which = which;
  }
  return e;
}

SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = 1;
  e.tfinger.fingerId = id;
  e.tfinger.x = x, e.tfinger.y = y;
  return e;
}

SDL_Event Key(SDL_Keycode sym, bool repeat = false) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = sym;
  e.key.repeat = repeat;
  return e;
}

SDL_Event Window(Uint8 event) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = event;
  return e;
}

SDL_Event Plain(Uint32 type) {
  SDL_Event e{};
  e.type = type;
  return e;
}

// What the frames see, one line per frame, until the queue is empty.
std::vector<std::string> Frames(InputState& input) {
  std::vector<std::string> out;
  while (input.HasQueuedEvents()) {
    input.BeginFrame();
    std::string s = input.PointerDown() ? "down" : input.PointerUp() ? "up" : "move";
    s += " " + std::to_string(static_cast<int>(input.PointerPosition().x)) + "," +
         std::to_string(static_cast<int>(input.PointerPosition().y));
    out.push_back(s);
  }
  return out;
}

struct Fixture {
  Fixture() { t.SetGeometry(540, 960, 1080, 1920); }  // a 2x high-DPI window
  void Feed(const SDL_Event& e) { t.Translate(e, input, events); }
  SdlEventTranslator t;
  InputState input;
  PlatformEvents events;
};

TEST(SdlEventsTest, MouseBecomesThePointerInDrawablePixelsWithYUp) {
  Fixture f;
  f.Feed(Mouse(SDL_MOUSEMOTION, 5, 5));  // hovering is not a drag
  EXPECT_FALSE(f.input.HasQueuedEvents());
  f.Feed(Mouse(SDL_MOUSEBUTTONDOWN, 10, 20));
  EXPECT_EQ(Frames(f.input), (std::vector<std::string>{"down 20,1880"}));
  f.Feed(Mouse(SDL_MOUSEMOTION, 100, 900));
  EXPECT_EQ(Frames(f.input), (std::vector<std::string>{"move 200,120"}));
  f.Feed(Mouse(SDL_MOUSEBUTTONUP, 270, 960));
  EXPECT_EQ(Frames(f.input), (std::vector<std::string>{"up 540,0"}));
  EXPECT_FALSE(f.t.PointerHeld());
}

TEST(SdlEventsTest, FirstFingerIsThePointerAndOthersAreIgnored) {
  Fixture f;
  f.Feed(Finger(SDL_FINGERDOWN, 7, 0.25f, 0.75f));
  f.Feed(Finger(SDL_FINGERDOWN, 8, 0.9f, 0.1f));    // second finger
  f.Feed(Finger(SDL_FINGERMOTION, 8, 0.8f, 0.1f));  // its moves
  f.Feed(Mouse(SDL_MOUSEBUTTONDOWN, 1, 1));         // and the mouse, while the finger holds
  f.Feed(Finger(SDL_FINGERUP, 8, 0.8f, 0.1f));
  EXPECT_EQ(Frames(f.input), (std::vector<std::string>{"down 270,480"}));
  EXPECT_TRUE(f.t.PointerHeld());
  f.Feed(Finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f));
  f.Feed(Finger(SDL_FINGERUP, 7, 0.5f, 0.0f));
  EXPECT_EQ(Frames(f.input), (std::vector<std::string>{"up 540,1920"}));
}

TEST(SdlEventsTest, SyntheticCopiesAndOtherButtonsAreIgnored) {
  Fixture f;
  f.Feed(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
  f.Feed(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT));
  SDL_Event mouseTouch = Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f);
  mouseTouch.tfinger.touchId = SDL_MOUSE_TOUCHID;
  f.Feed(mouseTouch);
  EXPECT_FALSE(f.input.HasQueuedEvents());
  EXPECT_FALSE(f.t.PointerHeld());
}

TEST(SdlEventsTest, KeysKeepSdlNamesAndRepeatsAreDropped) {
  Fixture f;
  f.Feed(Key(SDLK_AC_BACK));
  f.Feed(Key(SDLK_ESCAPE));
  f.Feed(Key(SDLK_ESCAPE, true));
  f.input.BeginFrame();
  EXPECT_TRUE(f.input.KeyDown("AC Back"));
  EXPECT_TRUE(f.input.KeyDown("Escape"));
  EXPECT_FALSE(f.input.HasQueuedEvents());
}

TEST(SdlEventsTest, LifecycleFlags) {
  {
    Fixture f;  // leaving with a finger down lets it go
    f.Feed(Finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f));
    f.Feed(Plain(SDL_APP_WILLENTERBACKGROUND));
    EXPECT_TRUE(f.events.wentToBackground);
    EXPECT_FALSE(f.events.cameToForeground);
    EXPECT_EQ(Frames(f.input), (std::vector<std::string>{"down 540,960", "up 540,960"}));
  }
  {
    Fixture f;  // back then away within one pump: away
    f.Feed(Window(SDL_WINDOWEVENT_FOCUS_GAINED));
    f.Feed(Window(SDL_WINDOWEVENT_MINIMIZED));
    EXPECT_TRUE(f.events.wentToBackground);
    EXPECT_FALSE(f.events.cameToForeground);
  }
  {
    Fixture f;  // away then back: both, handled in that order
    f.Feed(Window(SDL_WINDOWEVENT_FOCUS_LOST));
    f.Feed(Plain(SDL_APP_DIDENTERFOREGROUND));
    EXPECT_TRUE(f.events.wentToBackground);
    EXPECT_TRUE(f.events.cameToForeground);
    EXPECT_FALSE(f.events.quit);
    f.Feed(Plain(SDL_QUIT));
    EXPECT_TRUE(f.events.quit);
  }
  Fixture f;
  EXPECT_FALSE(f.events.redraw);
  EXPECT_TRUE(f.t.Translate(Window(SDL_WINDOWEVENT_SIZE_CHANGED), f.input, f.events));
  EXPECT_TRUE(f.events.redraw) << "a new size needs a new picture";
  EXPECT_FALSE(f.t.Translate(Key(SDLK_a), f.input, f.events));
  for (Uint8 uncovered : {SDL_WINDOWEVENT_EXPOSED, SDL_WINDOWEVENT_SHOWN}) {
    Fixture g;
    g.Feed(Window(uncovered));
    EXPECT_TRUE(g.events.redraw) << static_cast<int>(uncovered);
  }
}

// Which events pause the app, and whether the window can still show that it is paused: an
// unfocused desktop window can, a minimised window, a hidden browser tab or an app sent away
// cannot.
TEST(SdlEventsTest, AwayEventsSayWhetherTheWindowStaysInSight) {
  struct Case {
    SDL_Event event;
    bool away, hidden, back;
  };
  const Case cases[] = {
      {Window(SDL_WINDOWEVENT_FOCUS_LOST), true, false, false},
      {Window(SDL_WINDOWEVENT_MINIMIZED), true, true, false},
      {Window(SDL_WINDOWEVENT_HIDDEN), true, true, false},
      {Plain(SDL_APP_DIDENTERBACKGROUND), true, true, false},
      {Window(SDL_WINDOWEVENT_SHOWN), false, false, true},
      {Window(SDL_WINDOWEVENT_RESTORED), false, false, true},
      {Window(SDL_WINDOWEVENT_FOCUS_GAINED), false, false, true},
      {Plain(SDL_APP_DIDENTERFOREGROUND), false, false, true},
  };
  for (const Case& c : cases) {
    Fixture f;
    f.Feed(c.event);
    const int type = c.event.type == SDL_WINDOWEVENT ? c.event.window.event : c.event.type;
    EXPECT_EQ(f.events.wentToBackground, c.away) << type;
    EXPECT_EQ(f.events.hidden, c.hidden) << type;
    EXPECT_EQ(f.events.cameToForeground, c.back) << type;
  }
  Fixture f;  // a tab hidden, which also takes the focus away: still out of sight
  f.Feed(Window(SDL_WINDOWEVENT_HIDDEN));
  f.Feed(Window(SDL_WINDOWEVENT_FOCUS_LOST));
  EXPECT_TRUE(f.events.hidden);
  f.Feed(Window(SDL_WINDOWEVENT_SHOWN));  // and shown again within the pump
  EXPECT_FALSE(f.events.hidden);
  EXPECT_TRUE(f.events.cameToForeground);
}

// Clicking an unfocused desktop window gives it the focus and, with many window managers, the
// click as well. That click only ends the paused screen: it must not also tap the game.
TEST(SdlEventsTest, TheClickThatFocusesTheWindowIsNotATap) {
  auto at = [](SDL_Event e, Uint32 ms) {
    e.common.timestamp = ms;
    return e;
  };
  struct Case {
    Uint32 pressAfterFocus;
    bool tap;
  };
  const Case cases[] = {{0, false},
                        {SdlEventTranslator::kFocusClickMs, false},
                        {SdlEventTranslator::kFocusClickMs + 1, true},
                        {5000, true}};
  // The same press, move and release in a window that kept its focus.
  auto click = [&](Fixture& f, Uint32 from) {
    f.Feed(at(Mouse(SDL_MOUSEBUTTONDOWN, 10, 20), from));
    const bool held = f.t.PointerHeld();
    f.Feed(at(Mouse(SDL_MOUSEMOTION, 100, 900), from + 300));
    f.Feed(at(Mouse(SDL_MOUSEBUTTONUP, 100, 900), from + 400));
    return held;
  };
  Fixture focused;
  click(focused, 1000);
  const std::vector<std::string> tap = Frames(focused.input);
  ASSERT_FALSE(tap.empty());
  for (const Case& c : cases) {
    Fixture f;
    f.Feed(at(Window(SDL_WINDOWEVENT_FOCUS_LOST), 100));
    f.Feed(at(Window(SDL_WINDOWEVENT_FOCUS_GAINED), 1000));
    EXPECT_EQ(click(f, 1000 + c.pressAfterFocus), c.tap) << c.pressAfterFocus;
    EXPECT_EQ(Frames(f.input), c.tap ? tap : std::vector<std::string>{}) << c.pressAfterFocus;
    EXPECT_FALSE(f.t.PointerHeld());
    // Only that one click: the next press is a tap however soon it comes.
    click(f, 1500 + c.pressAfterFocus);
    EXPECT_EQ(Frames(f.input), tap) << c.pressAfterFocus;
  }
  Fixture f;  // a finger brings no focus click with it
  f.Feed(at(Window(SDL_WINDOWEVENT_FOCUS_GAINED), 1000));
  f.Feed(at(Finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f), 1001));
  EXPECT_TRUE(f.t.PointerHeld());
  // Away again in the middle of a dropped click: nothing to let go of, and the release that
  // follows on the way back is not a tap either.
  Fixture g;
  g.Feed(at(Window(SDL_WINDOWEVENT_FOCUS_GAINED), 1000));
  g.Feed(at(Mouse(SDL_MOUSEBUTTONDOWN, 10, 20), 1001));
  g.Feed(at(Window(SDL_WINDOWEVENT_FOCUS_LOST), 1100));
  g.Feed(at(Mouse(SDL_MOUSEBUTTONUP, 10, 20), 1200));
  EXPECT_EQ(Frames(g.input), std::vector<std::string>{});
}

}  // namespace
}  // namespace tb::test
