// MemoryItem: one card. A tap plays the click, flips it to its picture and reports to the game;
// the game's broadcasts turn it green for good (a match) or red and back over (a mismatch).
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace tb {

class Button;
class Image;
class RectTransform;

class MemoryItem : public Component {
 public:
  // Authored shape cues beside the tint, for players who cannot tell green from red: a check
  // mark shown once the card's pair is found, a cross shown while a wrong pair is red.
  Ref<SceneObject> foundMark;
  Ref<SceneObject> wrongMark;

  // Run time.
  bool activeObject = false;               // turned face up by a tap and not turned back since
  std::string targetSprite;                // the pair's picture, set by the deal
  std::string questionSprite;              // the back picture: what the image shows at the start
  RectTransform* rectTransform = nullptr;  // this card's own rectangle (lives with the card)
  bool itemFinished = false;

  bool ItemFinished() const { return itemFinished; }

  void Start() override;  // card set-up
  void OnEnable() override;
  void OnDisable() override;
  const char* TypeName() const override { return "MemoryItem"; }
  void DescribeState(nlohmann::ordered_json& out) const override;

 private:
  void OnTap();
  void Reseting();
  void ItemReady();
  // The flip: shrink, swap the image to `sprite`, grow back.
  Routine ClickRoutine(std::string sprite);
  // Turning back after a mismatch: red, white, flip to the back, tappable again.
  Routine FinishRoutine();
  void SetButtonEnabled(bool enabled);
  void ShowMark(const Ref<SceneObject>& mark, bool shown);
};

}  // namespace tb
