// SaveController: the play count, saving and loading every record's counters, and the menu's
// unlocked buttons, remaining-wins numbers and difficulty lights.
#pragma once

#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "shell/game_data.h"
#include "shell/singleton_base.h"

namespace tb {

class Image;
class Progress;
class SceneObject;
class Text;

// On each menu game button: the three lights, lit once the game is won at that difficulty.
class DiffHolder : public Component {
 public:
  Ref<Image> relaxImage;
  Ref<Image> hardImage;
  Ref<Image> impossibleImage;
  const char* TypeName() const override { return "DiffHolder"; }
};

class SaveController : public SingletonBase<SaveController> {
 public:
  // Authored.
  std::string PrefsName;  // store key of the play count
  Ref<Text> PlayCountText;
  Ref<Progress> progressUI;
  // Index i belongs to the game whose GameType value is i. Each has a Button, a DiffHolder, and
  // a first child (the lock overlay) whose first child carries the remaining-wins Text.
  std::vector<Ref<SceneObject>> readyButtons;

  int32_t playCount = 0;

  int32_t PlayCount() const { return playCount; }
  // Stores the value, then saves everything and refreshes the menu.
  void SetPlayCount(int32_t value);

  void Load();
  void Save();
  void UpdateUI();

  void Start() override;
  const char* TypeName() const override { return "SaveController"; }
  void DescribeState(nlohmann::ordered_json& out) const override;

 private:
  bool isDone(int index) const;
  const std::vector<std::shared_ptr<GameData>>* gameAssets() const;
};

}  // namespace tb
