// TimeController: the game countdown, shown as minutes and seconds texts, red in the last
// seconds, firing its callback list once when the time runs out.
#pragma once

#include <string>

#include "engine/core/callbacks.h"
#include "engine/core/ref.h"
#include "shell/singleton_base.h"

namespace tb {

class Image;
class SceneObject;
class Text;

class TimeController : public SingletonBase<TimeController> {
 public:
  // Authored.
  Ref<Text> minutesText;
  Ref<Text> secondsText;
  Ref<Image> baseImage;  // the countdown panel; its object is hidden for a game without one
  Callbacks<> OnTimeCountFinished;
  Ref<SceneObject> pausedLayer;  // the "paused" screen, shown while the app is away

  // Run time.
  float currentTime = 0;
  bool shouldCount = false;

  // 0 hides the countdown; anything else (re)starts it from that length.
  void StartCounting(float Duration);
  void GameIsDone() { shouldCount = false; }
  // Takes `seconds` off a running countdown, which must keep more than that (a hint never ends
  // the run); returns whether it did. A countdown that is not running takes nothing.
  bool TakeTime(float seconds);
  bool Counting() const { return shouldCount; }

  // Pausing. While the app is away (background, unfocused window, hidden tab), a card covers
  // the game or the screen has a shape the board cannot be played on, the countdown does not
  // count, game time stands still and the games take no input. Each layer that covers the game
  // holds the pause on its own through this; the app host's background state is read from the
  // scene.
  enum class Overlay : unsigned {
    HowToCard = 1u << 0,
    LeaveConfirm = 1u << 1,
    TurnPhone = 1u << 2,  // "turn your phone", over a board the screen's shape cannot hold
  };
  void HoldForOverlay(Overlay layer, bool on);
  bool IsPaused() const;

  void Update() override;
  const char* TypeName() const override { return "TimeController"; }
  void DescribeState(nlohmann::ordered_json& out) const override;

  // The two texts for a remaining time (exposed for the display table).
  struct Display {
    std::string minutes;
    std::string seconds;
    bool red;  // the last seconds turn both texts red
  };
  static Display Format(float remaining);

 private:
  unsigned overlayHolds_ = 0;  // the Overlay values holding the pause
};

}  // namespace tb
