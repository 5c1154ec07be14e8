// Builds the in-game top bar in the house style.
#include "content/scene/game_screen.h"

#include "content/kit/ui_kit.h"
#include "content/scene/pause_layers.h"
#include "content/scene/screen_kit.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace tb {

using namespace kit;

// The raw pointers in the result lead into the canvas's own tree, so they last only as long as it
// does. Back and Close get just their click sound here; BuildMainScene attaches what they do.
GameScreen BuildGameScreen(const std::shared_ptr<AudioClip>& click) {
  GameScreen screen;
  screen.canvas = MakeShapedCanvas("GameCanvas", 20);
  SceneObject* bar = MakeRect(screen.canvas.get(), "Bar", kTop, {0, 0}, {1080, kTopBar});
  // Anchored to both top corners, the bar takes its parent's width: a sizeDelta of 0 across
  // replaces the 1080 above.
  bar->GetComponent<RectTransform>()->anchorMin = {0, 1};
  bar->GetComponent<RectTransform>()->anchorMax = {1, 1};
  bar->GetComponent<RectTransform>()->pivot = {0.5f, 1};
  bar->GetComponent<RectTransform>()->sizeDelta = {0, kTopBar};
  AddImage(bar, "", kPanel);
  screen.bar = bar;
  screen.back =
      MakeIconButton(bar, "Back", "back_arrow", {0, 0.5f}, {kEdge + 70, -10}, 140, kOutline);
  // kEdge + 70 is the margin plus half the 140 width, so a centred pivot leaves kEdge free at the
  // left.
  screen.back->GameObject()->GetComponent<RectTransform>()->pivot = {0.5f, 0.5f};
  AddClickSound(screen.back, click);
  screen.close =
      MakeIconButton(bar, "Close", "close_x", {1, 0.5f}, {-kEdge - 70, -10}, 140, kOutline);
  AddClickSound(screen.close, click);
  screen.help = MakeHowToButton(bar, click);
  // Centred between the back button and the "?" button.
  SceneObject* clock = MakeRect(bar, "Countdown", kCenter, {-85, -10}, {400, 130});
  screen.countdown = clock;
  screen.countdownBase = AddImage(clock, "pill", kBackground);
  SceneObject* clockIcon = MakeRect(clock, "Icon", kCenter, {-125, 0}, {64, 64});
  AddImage(clockIcon, "timer", kTextSecondary);
  // mm:ss around a fixed colon, so the digits never shift.
  SceneObject* minutes = MakeRect(clock, "Minutes", kCenter, {-10, 0}, {110, 100});
  // Minutes end at x 45 (-10 + 55) and seconds begin at 75 (130 - 55); the colon's box fills the
  // 30 between.
  screen.minutes = AddText(minutes, "00", kButtonSize + 8, Color::White(), true, TextAlign::Right);
  SceneObject* colon = MakeRect(clock, "Colon", kCenter, {60, 4}, {30, 100});
  AddText(colon, ":", kButtonSize + 8, kTextPrimary, true);
  SceneObject* seconds = MakeRect(clock, "Seconds", kCenter, {130, 0}, {110, 100});
  screen.seconds = AddText(seconds, "00", kButtonSize + 8, Color::White(), true, TextAlign::Left);
  // Only the clock is hidden here; the canvas is returned active, and BuildMainScene hides it
  // after adding the other layers.
  clock->SetActive(false);
  return screen;
}

}  // namespace tb
