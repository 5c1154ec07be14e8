// BackKeyHandler: Escape (and the phone's back key) goes back one screen.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace tb {

class Canvas;

// Put one in the main scene. Order of what a press closes: an open overlay layer (story intro,
// story screens), the story-end screen, the locked notice, the difficulty choice (back to the
// menu), a running, won or lost game (BackToMain; a started run asks first through LeaveConfirm,
// and a press while it asks leaves); on the menu itself it ends the app when
// exitFromMenu is set. A screen whose button is still guarded against accidental taps (the win
// reveal, a TapGuard) ignores the press too.
class BackKeyHandler : public Component {
 public:
  std::vector<std::string> keys = {"Escape", "AC Back"};
  // Authored: layers closed by a press while rendering, checked front-most first.
  std::vector<Ref<Canvas>> overlays;
  // The settings screen and its reset confirmation: back closes the confirmation, then the
  // screen.
  Ref<SceneObject> settingsScreen;
  Ref<SceneObject> settingsConfirm;
  bool exitFromMenu = true;

  void Update() override;
  // One step back; returns what it did ("" when nothing), for tests and the automation log.
  std::string GoBack();
  const char* TypeName() const override { return "BackKeyHandler"; }
};

}  // namespace tb
