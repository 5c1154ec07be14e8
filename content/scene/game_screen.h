// The layer a game runs under: the top bar with the back, close and "?" buttons and the
// countdown.
#pragma once

#include <memory>

namespace tb {

class AudioClip;
class Button;
class Image;
class SceneObject;
class Text;

struct GameScreen {
  std::shared_ptr<SceneObject> canvas;  // "GameCanvas", hidden
  Button* back = nullptr;               // leaves the game for the menu
  Button* close = nullptr;              // leaves it without the one-time screens
  Button* help = nullptr;               // shows the game's how-to card
  SceneObject* bar = nullptr;           // the top bar the buttons and the countdown sit on
  SceneObject* countdown = nullptr;     // the countdown's object (its pill, icon and digits)
  Image* countdownBase = nullptr;       // the countdown's pill
  Text* minutes = nullptr;              // mm of mm:ss
  Text* seconds = nullptr;              // ss
};

GameScreen BuildGameScreen(const std::shared_ptr<AudioClip>& click);

}  // namespace tb
