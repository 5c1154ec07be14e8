// ExitPointer: the flag at the room's edge towards an exit out of sight.
#include "content/labyrinth/exit_pointer.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "content/kit/game_area_camera.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/world/camera.h"

namespace tb {

void ExitPointer::Point() {
  SceneObject* target = exit.Get();
  SceneObject* flag = look.Get();
  Camera* camera = framing ? framing->GameObject()->GetComponent<Camera>() : nullptr;
  showing_ = false;
  if (flag && target && camera && target->ActiveInHierarchy()) {
    const GameAreaCamera::Band band = framing->FreeBand();
    const Vec2 at = camera->WorldToScreenPoint(target->GetTransform().Position()).XY();
    // Seen while its middle is in the room: at least half of it shows.
    const bool inSight = at.x > band.left && at.x < band.left + band.width && at.y > band.bottom &&
                         at.y < band.bottom + band.height;
    if (!inSight) {
      if (auto* rt = flag->GetComponent<RectTransform>()) {
        // Along the line from the room's middle, stopped where the flag still stands inside.
        const float ui = Canvas::ScaleFor(camera->ScreenSize(), framing->followsShape);
        const float half = std::max(rt->sizeDelta.x, rt->sizeDelta.y) * ui / 2 + 4;
        const Vec2 middle{band.left + band.width / 2, band.bottom + band.height / 2};
        const Vec2 d = at - middle;
        const float roomX = std::max(0.0f, band.width / 2 - half);
        const float roomY = std::max(0.0f, band.height / 2 - half);
        const float t = std::min(d.x != 0 ? roomX / std::fabs(d.x) : 1e9f,
                                 d.y != 0 ? roomY / std::fabs(d.y) : 1e9f);
        rt->SetWorldPosition(middle + d * std::min(t, 1.0f));
      }
      showing_ = true;
    }
  }
  if (flag && flag->ActiveSelf() != showing_)
    flag->SetActive(showing_);
}

void ExitPointer::DescribeState(nlohmann::ordered_json& out) const {
  out["showing"] = showing_;
}

}  // namespace tb
