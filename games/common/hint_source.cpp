// Quick hints as HintWork, and the screen rectangles the games' hints point at.
#include "games/common/hint_source.h"

#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/world/camera.h"

namespace tb {

HintWork HintInOneGo(std::function<HintAnswer()> work) {
  co_return work();
}

HintMark HintSource::MarkOfUi(const SceneObject* o, float pad) {
  const RectTransform* rect = o ? o->GetComponent<RectTransform>() : nullptr;
  if (!rect)
    return {};
  Vec2 c[4];
  rect->ScreenCorners(c);
  // The rectangle's own sides, whatever way it is turned: a turned piece is outlined as it is,
  // not by the larger box around it.
  const Vec2 centre = (c[0] + c[2]) * 0.5f;
  return {centre, Vec2{(c[1] - c[0]).Length() + 2 * pad, (c[3] - c[0]).Length() + 2 * pad}};
}

HintMark HintSource::MarkOfWorld(const SceneObject* o, const Camera* camera, Vec2 worldSize,
                                 float pad) {
  if (!o || !camera)
    return {};
  const Vec3 at = o->GetTransform().Position();
  const Vec3 scale = o->GetTransform().LossyScale();
  const Vec3 screen = camera->WorldToScreenPoint(at);
  const float ppu = camera->PixelsPerUnit();
  // A view turned (a board lying across a wide screen) turns the box on the screen too.
  const float turn = camera->GetTransform().EulerAngles().z * 0.017453292f;
  const float c = std::fabs(std::cos(turn)), s = std::fabs(std::sin(turn));
  const float w = std::fabs(worldSize.x * scale.x), h = std::fabs(worldSize.y * scale.y);
  return {{screen.x, screen.y}, {(w * c + h * s) * ppu + 2 * pad, (w * s + h * c) * ppu + 2 * pad}};
}

}  // namespace tb
