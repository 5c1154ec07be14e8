// BooleanHolder: painting cells, moving a piece and recording its home.
#include "games/boolean/boolean_holder.h"

#include <nlohmann/json.hpp>

#include "engine/core/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace tb {

// Paints a pattern into the cells, and reads or sets a piece's place through its RectTransform, or
// through the plain transform when it has none. Start stores the place the piece has at that
// moment, and HomePosition falls back on it when no usable mark is set, so Start must run before
// anything moves the piece.
void BooleanHolder::Paint(const std::vector<bool>& cells) {
  for (size_t i = 0; i < boolPieces.size(); ++i) {
    SceneObject* cell = boolPieces[i].Get();
    Image* image = cell ? cell->GetComponent<Image>() : nullptr;
    // A pattern shorter than the cell list clears the cells left over; surplus entries are
    // ignored.
    if (image)
      image->color = i < cells.size() && cells[i] ? Color::White() : Color::Clear();
  }
}

Vec3 BooleanHolder::WorldPosition() const {
  if (auto* rect = GetComponent<RectTransform>()) {
    const Vec2 p = rect->WorldPosition();
    return {p.x, p.y, 0};
  }
  return GetTransform().Position();
}

void BooleanHolder::MoveTo(Vec3 world) {
  if (auto* rect = GetComponent<RectTransform>())
    rect->SetWorldPosition(world.XY());
  else
    GetTransform().SetPosition(world);
}

Vec3 BooleanHolder::HomePosition() const {
  if (const SceneObject* mark = homeMark.Get())
    if (const auto* rect = mark->GetComponent<RectTransform>()) {
      // Read afresh on each call, so home follows the mark when the tray moves.
      const Vec2 p = rect->WorldPosition();
      return {p.x, p.y, 0};
    }
  return startPosition;
}

void BooleanHolder::Start() {
  startPosition = WorldPosition();
}

void BooleanHolder::DescribeState(nlohmann::ordered_json& out) const {
  out["index"] = index;
  nlohmann::ordered_json cells = nlohmann::ordered_json::array();
  for (const Ref<SceneObject>& c : boolPieces) {
    const Image* image = c.Get() ? c->GetComponent<Image>() : nullptr;
    cells.push_back(image && image->color.a > 0.5f);
  }
  out["cells"] = std::move(cells);
}

}  // namespace tb
