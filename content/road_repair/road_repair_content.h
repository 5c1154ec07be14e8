// Object templates of the road repair game.
#pragma once

namespace tb {
class Scene;
void RegisterRoadRepairTemplates(Scene& scene);
}  // namespace tb
