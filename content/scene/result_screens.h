// The screens a run ends on: the win and fail dialogs, and the one-time notice that locked games
// open as the player wins.
#pragma once

#include <memory>

namespace tb {

class AudioClip;
class Button;
class Image;
class SceneObject;
class Text;

struct WinScreen {
  std::shared_ptr<SceneObject> canvas;  // "WinCanvas", hidden; its OnWinLogic reveals the dialog
  Button* next = nullptr;               // "Continue": back to the menu
  SceneObject* panel = nullptr;         // the dialog
  SceneObject* countLine = nullptr;     // "Hints", an empty line between its title and words
};
struct FailScreen {
  std::shared_ptr<SceneObject> canvas;  // "FailCanvas", hidden
  Button* next = nullptr;               // "Menu"
  Text* body = nullptr;                 // a game may put its own words here
  Image* picture = nullptr;             // ... and picture (which picture was the odd one)
};
struct LockedScreen {
  std::shared_ptr<SceneObject> canvas;  // "LockedCanvas", hidden
  Button* ok = nullptr;                 // "Got it": should hide the notice and show the menu
};

// The one-time screens sit this much higher than the win and fail dialogs on a portrait screen
// (and stand mirrored on a landscape one), so their button is not where the Continue that opened
// them was.
inline constexpr float kOneTimeRaise = 280;

WinScreen BuildWinScreen(const std::shared_ptr<AudioClip>& click);
FailScreen BuildFailScreen(const std::shared_ptr<AudioClip>& click);
LockedScreen BuildLockedScreen(const std::shared_ptr<AudioClip>& click);

}  // namespace tb
