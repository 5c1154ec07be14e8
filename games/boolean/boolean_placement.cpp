// BooleanPlacement: the done test of one slot.
#include "games/boolean/boolean_placement.h"

#include <nlohmann/json.hpp>

#include "engine/core/scene_object.h"
#include "games/boolean/boolean_game.h"
#include "games/boolean/boolean_holder.h"

namespace tb {

namespace {
// Decides whether a slot's piece belongs under the piece in its parent slot, comparing the rows
// dealt to the two holders.
const BooleanHolder* HolderOf(const Ref<SceneObject>& piece) {
  const SceneObject* o = piece.Get();
  return o ? o->GetComponent<BooleanHolder>() : nullptr;
}
}  // namespace

bool BooleanPlacement::IsDone() const {
  const BooleanPlacement* up = parent.Get();
  const BooleanHolder* mine = HolderOf(CurrentObject);
  const BooleanHolder* above = up ? HolderOf(up->CurrentObject) : nullptr;
  // Both slots must be filled, and a slot with no parent is never done. For example, row 2 gives
  // 5, so the piece above must be row 5.
  return mine && above && Boolean::Possible(mine->index) == above->index;
}

void BooleanPlacement::DescribeState(nlohmann::ordered_json& out) const {
  out["CurrentObject"] = CurrentObject.Get() ? CurrentObject->Name() : std::string();
  const BooleanPlacement* up = parent.Get();
  out["parent"] = up && up->GameObject() ? up->GameObject()->Name() : std::string();
  out["IsDone"] = IsDone();
}

}  // namespace tb
