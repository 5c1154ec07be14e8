// The difficulty choice: one button per difficulty, each starting the chosen game at it, and a
// way back to the menu.
#pragma once

#include <memory>

namespace tb {

class AudioClip;
class Button;
class SceneObject;

struct DifficultyScreen {
  std::shared_ptr<SceneObject> canvas;  // "DifficultyCanvas", hidden
  Button* back = nullptr;               // back to the menu
};

DifficultyScreen BuildDifficultyScreen(const std::shared_ptr<AudioClip>& click);

}  // namespace tb
