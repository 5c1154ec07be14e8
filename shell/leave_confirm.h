// LeaveConfirm: leaving a run the player has started asks once ("Leave this game?"), staying
// being the default. The back arrow, the close "X" and the back key all leave through it.
#pragma once

#include <string>

#include "engine/core/ref.h"
#include "shell/singleton_base.h"

namespace tb {

class RectTransform;
class SceneObject;

// A run counts as started (GameController::runTouched) at the first press on the game layer
// outside its top bar while nothing covers the game. From a board not yet touched, or once the
// run has its result, leaving goes at once. While the question is up the game waits as behind
// the how-to card: countdown, game time and input held.
class LeaveConfirm : public SingletonBase<LeaveConfirm> {
 public:
  // How the player asked to leave: the back arrow and the back key go back to the menu the way
  // a finished game does (GameController::BackToMain), the "X" closes the game (CloseGame).
  enum class Leave { ToMenu, Close };

  // Authored.
  Ref<SceneObject> question;  // the layer asking, a child of the game layer (leaves with it)
  Ref<RectTransform> bar;     // the game's top bar: presses on it do not touch the board

  // Leaves now, or asks first when the run is touched; asked again while the question is up
  // (a second back), it leaves.
  void RequestLeave(Leave how);
  void RequestBackToMenu() { RequestLeave(Leave::ToMenu); }
  void RequestClose() { RequestLeave(Leave::Close); }
  // The question's two answers.
  void Stay();
  void ConfirmLeave();
  bool IsOpen() const;

  void Update() override;
  void OnDisable() override;
  const char* TypeName() const override { return "LeaveConfirm"; }
  void DescribeState(nlohmann::ordered_json& out) const override;

 private:
  void WatchForFirstPress();
  void Close();
  void SetPaused(bool on);
  void LeaveNow(Leave how);
  bool pausing_ = false;
  Leave asked_ = Leave::ToMenu;
};

}  // namespace tb
