// The story's screens, shown and hidden by their rendering: the intro on the first run, the
// story so far (from the progress display) and its end.
#pragma once

#include <memory>

namespace tb {

class AudioClip;
class Button;
class SceneObject;

struct StoryScreens {
  std::shared_ptr<SceneObject> start;  // "StoryStartCanvas": the story so far, not rendering
  std::shared_ptr<SceneObject> end;    // "StoryEndCanvas": the story's end, not rendering
  Button* endClose = nullptr;          // closes the end; shown at a game's end, it hid the menu
  std::shared_ptr<SceneObject> intro;  // "StoryIntroCanvas": rendering until its Story hides it
};

StoryScreens BuildStoryScreens(const std::shared_ptr<AudioClip>& click);

}  // namespace tb
