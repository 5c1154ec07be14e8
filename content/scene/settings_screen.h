// The settings screen, opened from the menu's gear: music and effects switches, the language,
// less motion, and resetting progress behind a confirmation that says what is lost.
#pragma once

#include <memory>

namespace tb {

class AudioClip;
class Button;
class SceneObject;
class Text;
class Toggle;

struct SettingsScreen {
  std::shared_ptr<SceneObject> canvas;  // "SettingsCanvas", hidden until the gear opens it
  Toggle* music = nullptr;              // on: the music plays
  Toggle* effects = nullptr;            // on: the effects play
  Toggle* reduceMotion = nullptr;       // on: less motion
  Button* language = nullptr;           // the next language
  Text* languageName = nullptr;         // the current language, in its own words
  Button* reset = nullptr;              // opens the confirmation
  SceneObject* confirm = nullptr;       // the confirmation layer
  Button* confirmReset = nullptr;       // forgets the progress
  Button* cancelReset = nullptr;        // keeps it
  Button* back = nullptr;               // closes the screen
};

SettingsScreen BuildSettingsScreen(const std::shared_ptr<AudioClip>& click);

}  // namespace tb
