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
  // Index i belongs to the game whose GameType value is i. Each has a Button, a DiffHolder and a
  // TileLock (its lock overlay, the button's first child, and the overlay's texts).
  std::vector<Ref<SceneObject>> readyButtons;

  // Room for every counter of every record at its maximum, so the play count never has to stop
  // below the wins it sums up.
  static constexpr int32_t kMaxPlayCount = GameData::kMaxCount * 3 * GameData::kGameTypeCount;

  int32_t playCount = 0;

  int32_t PlayCount() const { return playCount; }
  // Stores the value (kept within [0, kMaxPlayCount]), then saves everything and refreshes the
  // menu.
  void SetPlayCount(int32_t value);

  // Every record's counters and the play count from the store (at Awake), each checked: the play
  // count is clamped into [0, kMaxPlayCount] and raised to the sum of the counters when below it
  // (the counters are the record of wins). Anything repaired is logged and saved back at once.
  void Load();
  void Save();
  void UpdateUI();

  void OnAwake() override;  // Load
  // The menu again once games' levels have been read since it was last shown (a game whose
  // every level is damaged turns out unavailable).
  void Update() override;
  const char* TypeName() const override { return "SaveController"; }
  void DescribeState(nlohmann::ordered_json& out) const override;

 private:
  bool isDone(int index) const;
  std::vector<bool> PlayableGames() const;  // each record's Playable, in record order
  int templatesSeen_ = -1;                  // the scene's TemplatesChanged when last looked at
  std::vector<bool> playableShown_;         // PlayableGames at the last UpdateUI
  const std::vector<std::shared_ptr<GameData>>* gameAssets() const;
};

}  // namespace tb
