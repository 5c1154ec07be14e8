// MemoryGame: deals the pair pictures to the cards, decides each attempt of two taps, locks the
// cards while a pair is decided and reports the win once every pair is found.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/callbacks.h"
#include "engine/core/ref.h"
#include "shell/singleton_base.h"

namespace tb {

class AudioClip;
class SceneObject;

class MemoryGame : public SingletonBase<MemoryGame> {
 public:
  // One pair: its picture and, after the deal, the two cards that carry it.
  struct MemoryData {
    std::string memorySprite;  // authored
    Ref<SceneObject> id1;      // set by the deal
    Ref<SceneObject> id2;      // set by the deal
  };

  // Class-level broadcast lists: every enabled card is registered in both (it adds itself when
  // enabled and removes itself when disabled, so a destroyed game leaves nothing behind).
  static inline Callbacks<> resetItems;  // invoked on a mismatch
  static inline Callbacks<> readyItems;  // invoked on a match

  // Authored.
  std::shared_ptr<AudioClip> winAudio;    // a pair was found
  std::shared_ptr<AudioClip> failAudio;   // a mismatch
  std::shared_ptr<AudioClip> clickAudio;  // played by a card on every tap
  // The cards, twice as many as Pictures; the deal takes every one, so it is empty afterwards.
  std::vector<Ref<SceneObject>> Buttons;
  std::vector<MemoryData> Pictures;  // one entry per pair

  // Run time.
  int currentClickCount = 0;  // taps since the last decision
  int finishedItemsCount = 0;

  int FinishedItemsCount() const { return finishedItemsCount; }
  // Stores the count of found pairs and reports the win once it reaches the number of pairs.
  void SetFinishedItemsCount(int value);

  // A card reports a tap with its own object; the second tap of an attempt decides it at once.
  void OnClick(SceneObject* obj);

  void Start() override;  // the deal
  const char* TypeName() const override { return "MemoryGame"; }
  void DescribeState(nlohmann::ordered_json& out) const override;

 private:
  // Unlocks every card whose pair is not found yet, after `duration` seconds of game time (0:
  // the next frame).
  Routine OnActiveState(float duration);
};

}  // namespace tb
