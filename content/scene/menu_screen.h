// The menu: the title bar with the mute toggle, the games won and the story's progress, one tile
// per game in the list's order, and the story hints.
#pragma once

#include <memory>
#include <vector>

namespace tb {

class AudioClip;
class Button;
class SceneObject;
class Text;
class Toggle;

struct MenuScreen {
  std::shared_ptr<SceneObject> canvas;     // "MainCanvas"
  Toggle* mute = nullptr;                  // on means muted; shows its own icon
  Button* settings = nullptr;              // the gear beside it: opens the settings
  Text* playCount = nullptr;               // the games won
  SceneObject* progressDisplay = nullptr;  // the story's button (carries its Button)
  Text* progressText = nullptr;            // "n/10"
  // One per game, in GameType order: each carries its Button, GameStarter, DiffHolder and
  // TileLock, its lock overlay the first child.
  std::vector<SceneObject*> tiles;
  SceneObject* extraTile = nullptr;  // the extra game's, unlocked by the story's end
  SceneObject* oldHint = nullptr;    // shown while the story runs
  SceneObject* newHint = nullptr;    // shown once it has ended
};

MenuScreen BuildMenuScreen(const std::shared_ptr<AudioClip>& click);

}  // namespace tb
