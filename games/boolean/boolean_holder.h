// BooleanHolder: a picture of cells, on every draggable piece and on the target. A piece knows
// which row it was dealt (what the belonging rule reads) and where its home in the tray is.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace tb {

class BooleanHolder : public Component {
 public:
  std::vector<Ref<SceneObject>> boolPieces;  // authored: the cells, each with an Image
  int index = -1;                            // the dealt row; unused on the target
  Vec3 startPosition{};                      // world position before the first frame: home
  // Optional: a mark in the tray whose place is home (the tray is laid out again when the
  // screen turns); without one, home is where the piece started.
  Ref<SceneObject> homeMark;

  // Lights cell i when cells[i] is true, clears it otherwise.
  void Paint(const std::vector<bool>& cells);
  void MoveTo(Vec3 world);
  Vec3 WorldPosition() const;
  Vec3 HomePosition() const;

  void Start() override;  // records home
  const char* TypeName() const override { return "BooleanHolder"; }
  void DescribeState(nlohmann::ordered_json& out) const override;
};

}  // namespace tb
