// LockPickGame: the lock pick controller. Two rows of pins; a tap moves a pin and its row
// neighbours, and the lock opens when every pin of both rows is down.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/json_fields.h"
#include "engine/core/ref.h"
#include "shell/singleton_base.h"

namespace tb {

class AudioClip;
class LockPickItem;
class SceneObject;

class LockPickGame : public SingletonBase<LockPickGame> {
 public:
  // A start pattern: the positions, within a row, of the pins it moves.
  struct indexData {
    std::vector<int> indexes;
    TB_JSON_FIELDS(indexData, indexes)
  };

  // Authored.
  std::vector<Ref<SceneObject>> row1Array;  // left to right; neighbours are adjacent entries
  std::vector<Ref<SceneObject>> row2Array;  // as many pins as row 1
  std::vector<indexData> indexList;         // at least two; starting the game removes one
  std::shared_ptr<AudioClip> movingAudio;   // played on every tap of a pin
  // Run time.
  int row1Index = -1;
  int row2Index = -1;
  bool HasWon = false;

  // Applies one random pattern to row 1 and another to row 2. Bound in content to the start of
  // a run, after the pins have set themselves up.
  void StartGame();
  // A tapped pin reports itself: every pin is locked and its row neighbours move.
  void OnMoveChanged(SceneObject* obj);
  void SetClickableObjects(bool state);
  // The win test, run by every pin when one of its moves ends.
  void OnWin();

  const char* TypeName() const override { return "LockPickGame"; }
  void DescribeState(nlohmann::ordered_json& out) const override;

 private:
  static LockPickItem* ItemOf(const Ref<SceneObject>& pin);
  static void MovePin(const std::vector<Ref<SceneObject>>& row, int index);
  static void SetClickable(const Ref<SceneObject>& pin, bool state);
};

}  // namespace tb
