// Progress: how many counted games are won ("n/10"), the menu swap at ten, the extra game's
// unlock and the story screens; Story: the story intro shown on the first run only.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/ref.h"
#include "shell/game_data.h"
#include "shell/singleton_base.h"

namespace tb {

class Canvas;
class SceneObject;
class Text;

// Sits on the progress display's object, which also carries the Button it listens to.
class Progress : public SingletonBase<Progress> {
 public:
  // Every counted game won ends the story (ten today); fixed by the list of games, not by the
  // length of `games`.
  static constexpr int kGoal = kCountedGameCount;

  // Authored.
  std::vector<std::shared_ptr<GameData>> games;  // counted records (shared with the catalogue)
  Ref<Text> uiText;
  std::vector<Ref<SceneObject>> Old;  // shown below ten
  std::vector<Ref<SceneObject>> New;  // shown from ten
  Ref<Canvas> startStoryCanvas;
  Ref<Canvas> endStoryCanvas;
  Ref<SceneObject> DemoObject;  // the extra game's button, with its TileLock

  int32_t progressIndex = 0;

  void UpdateUI();
  bool Finished() const { return progressIndex > kGoal - 1; }

  void Start() override;
  const char* TypeName() const override { return "Progress"; }
  void DescribeState(nlohmann::ordered_json& out) const override;

 private:
  void OnStoryClick();
};

// On the story intro layer's object (with its Canvas).
class Story : public Component {
 public:
  static constexpr const char* kPrefsKey = "Story";
  void Start() override;
  const char* TypeName() const override { return "Story"; }
};

}  // namespace tb
