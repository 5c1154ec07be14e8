// Boolean: the boolean stacking game. Deals the six pattern rows to the pieces at random, paints
// the target, and lets the player drag pieces into the slot tree with the raw pointer: a press
// picks up the piece under it and empties its slot, a release drops it into the slot below (or
// swaps with the piece there) or sends it home. After every drop the tree is tested for the win.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "games/boolean/boolean_item.h"

namespace tb {

class AudioClip;
class BooleanHolder;
class BooleanPlacement;
class Text;

// A mark at a join of the tree: one of its two objects shows once the join is full, saying
// whether the two pieces below make the picture above (the target when `above` is none).
struct BooleanJoin {
  Ref<BooleanPlacement> above;
  Ref<BooleanPlacement> left, right;
  Ref<SceneObject> makes, breaks;
};

class Boolean : public Component {
 public:
  // Authored.
  std::vector<Ref<SceneObject>> Items;            // the draggable pieces, at most six
  std::vector<Ref<BooleanPlacement>> Placements;  // the slots that decide the win
  Ref<SceneObject> FinishItems;                   // the target picture
  std::vector<std::shared_ptr<const BooleanItem>> boolItemsAsset;  // the variants
  std::shared_ptr<AudioClip> clickAudio;                           // press and release
  Ref<SceneObject> dragLayer;      // a held piece is drawn here, over every other piece
  Ref<Text> ruleText;              // shows the chosen variant's picture rule
  std::vector<BooleanJoin> joins;  // judged as the pieces go in and out, not only at the end

  // Run time.
  int randomIndex = -1;
  std::vector<Ref<SceneObject>> itemList;
  Ref<SceneObject> currentObject;  // the held piece

  static int Possible(int ID) { return boolean::Possible(ID); }
  const BooleanItem* Chosen() const;
  boolean::JoinState JoinStateOf(const BooleanJoin& join) const;
  bool Won() const { return won_; }

  void Start() override;
  void Update() override;
  const char* TypeName() const override { return "Boolean"; }
  void DescribeState(nlohmann::ordered_json& out) const override;

 private:
  void Press();
  void Drag();
  void Release();
  void CheckFinish();
  void PlayAudio(const std::shared_ptr<AudioClip>& clip);
  void Hold(SceneObject* piece);
  void LetGo();
  void SendHome(SceneObject* piece);
  void KeepPiecesInPlace();
  void ShowJoins();
  bool won_ = false;
  std::vector<std::optional<Vec3>> anchorSeen_;  // each piece's slot or home, last frame
  Ref<SceneObject> homeLayer_;                   // where the held piece came from
};

}  // namespace tb
