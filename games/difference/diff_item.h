// DiffItem: one conveyor row. It dresses its copies with the current picture (one of them, on
// one row, with the difference) and moves them along the row every physics step, sending each
// copy that passes the row's wrapping point back to the row's start.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace tb {

class DiffItem : public Component {
 public:
  // Authored.
  Ref<SceneObject> startObject;  // where copies re-enter the row
  Ref<SceneObject> endObject;    // the row's far end
  // A copy nearer to endObject than to this point goes back to startObject.
  Ref<SceneObject> respawnPos;
  // Along the row's own x axis, in the row's units per second (canvas units on a UI layer);
  // a negative speed runs the row the other way.
  float speed = 10;
  std::vector<Ref<SceneObject>> Items;  // the copies, each with an Image, a DiffImage and a Button

  // Every copy shows `good` and loses its difference; when `wrong` is given, one copy chosen at
  // random shows it and carries the difference.
  void SetPictures(const std::string& good, const std::string& wrong = "");
  // The copy that carries the difference, or -1.
  int WrongCopy() const;

  void FixedUpdate() override;
  const char* TypeName() const override { return "DiffItem"; }
  void DescribeState(nlohmann::ordered_json& out) const override;
};

}  // namespace tb
