// LockPickStatus: what the lock shows besides the pins' colours. A row whose pins all rest down
// shows its check mark and clicks; when the game is won the lock shows itself open and plays the
// unlock sound.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace tb {

class AudioClip;
class LockPickGame;
class SceneObject;
class Text;

class LockPickStatus : public Component {
 public:
  Ref<LockPickGame> game;
  std::vector<Ref<SceneObject>> rowChecks;  // one per row: row 1, row 2
  Ref<SceneObject> lockedLook;              // shown until the win
  Ref<SceneObject> unlockedLook;            // shown from the win on
  Ref<Text> message;
  std::string unlockedKey = "lockPick.unlocked";  // string table key of the message once open
  Color unlockedColor = Color::Green();           // the message turns bold in this colour
  std::shared_ptr<AudioClip> rowClickAudio;
  std::shared_ptr<AudioClip> unlockAudio;

  void Update() override;

  const char* TypeName() const override { return "LockPickStatus"; }
  void DescribeState(nlohmann::ordered_json& out) const override;

 private:
  static bool RowRestsDown(const std::vector<Ref<SceneObject>>& row);
  void Play(const std::shared_ptr<AudioClip>& clip) const;

  std::vector<bool> rowDone_;
  bool unlocked_ = false;
};

}  // namespace tb
