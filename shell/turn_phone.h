// TurnPhone: while the live board cannot be played on the screen's shape (its BoardShape asks
// for the other one), a screen over the board asks the player to turn the phone, and the run
// waits as behind the paused screen: countdown, game time and the board's input held. Turning
// back lifts the hold and the run goes on where it stood.
#pragma once

#include "engine/core/ref.h"
#include "shell/board_shape.h"
#include "shell/singleton_base.h"

namespace tb {

class RectTransform;
class SceneObject;
class Text;

class TurnPhone : public SingletonBase<TurnPhone> {
 public:
  // Authored.
  Ref<SceneObject> screen;   // the layer over the board and its top bar, under the card and
                             // the question before leaving (whose buttons stay in reach)
  Ref<Text> reasonText;      // the line saying why
  Ref<RectTransform> phone;  // the phone's picture, turned towards the shape asked for
  // The shape a board needs when it says nothing itself. Every shipped board fits both shapes;
  // the app's --board-needs sets this so tests and the screen audit can call the screen up.
  ScreenShape defaultNeed = ScreenShape::Any;

  // The shape the live board needs: Any while no run is being played (no game, or its result
  // is in).
  ScreenShape LiveBoardNeeds() const;
  bool IsShown() const;
  // Shows or hides the screen for the screen's shape as it is now, holding the clock while it
  // shows. Runs at the start of every frame, before time advances, so the frame that turns the
  // screen moves nothing on a board that cannot be played, and again in Update for a run that
  // started or ended during the frame.
  void Check();

  void OnAwake() override;
  void Update() override;
  void OnDisable() override;
  const char* TypeName() const override { return "TurnPhone"; }
  void DescribeState(nlohmann::ordered_json& out) const override;

 private:
  void Hold(bool on);
  void TurnThePicture();
  bool holding_ = false;
  ScreenShape shownFor_ = ScreenShape::Any;  // the need the screen shows its reason for
  double shownAt_ = 0;                       // real time the screen appeared
};

}  // namespace tb
