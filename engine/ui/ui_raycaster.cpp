// UI ray casts: the reverse of draw order, filtered to raycast targets under the point.
#include "engine/ui/ui_raycaster.h"

#include "engine/core/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_tree.h"

namespace tb {

std::vector<UiHit> UiRaycastAll(Scene& scene, Vec2 screenPoint) {
  UiSystem::LayoutAll(scene);  // code may have moved elements since the last layout
  std::vector<Component*> graphics;
  ui_detail::GraphicsInDrawOrder(scene, graphics);
  std::vector<UiHit> hits;
  for (size_t i = graphics.size(); i-- > 0;) {
    Component* g = graphics[i];
    bool target = false;
    if (auto* img = ComponentCast<Image>(g))
      target = img->raycastTarget;
    else if (auto* txt = ComponentCast<Text>(g))
      target = txt->raycastTarget;
    if (!target)
      continue;
    auto* rt = g->GetComponent<RectTransform>();
    if (rt && rt->ContainsScreenPoint(screenPoint))
      hits.push_back({g->GameObject(), g});
  }
  return hits;
}

}  // namespace tb
