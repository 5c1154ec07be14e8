// The screen rectangles the games' hints point at.
#include "games/common/hint_source.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/world/camera.h"

namespace tb {

HintMark HintSource::MarkOfUi(const SceneObject* o, float pad) {
  const RectTransform* rect = o ? o->GetComponent<RectTransform>() : nullptr;
  if (!rect)
    return {};
  Vec2 c[4];
  rect->ScreenCorners(c);
  Vec2 lo = c[0], hi = c[0];
  for (const Vec2& p : c) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  return {(lo + hi) * 0.5f, Vec2{hi.x - lo.x + 2 * pad, hi.y - lo.y + 2 * pad}};
}

HintMark HintSource::MarkOfWorld(const SceneObject* o, const Camera* camera, Vec2 worldSize,
                                 float pad) {
  if (!o || !camera)
    return {};
  const Vec3 at = o->GetTransform().Position();
  const Vec3 scale = o->GetTransform().LossyScale();
  const Vec3 screen = camera->WorldToScreenPoint(at);
  const float ppu = camera->PixelsPerUnit();
  return {{screen.x, screen.y},
          {std::fabs(worldSize.x * scale.x) * ppu + 2 * pad,
           std::fabs(worldSize.y * scale.y) * ppu + 2 * pad}};
}

}  // namespace tb
