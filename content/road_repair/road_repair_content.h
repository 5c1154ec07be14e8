// Object templates of the road repair game.
#pragma once

#include <memory>
#include <vector>

#include "games/road_repair/road_matrix.h"

namespace tb {
class Scene;
class SceneObject;

// The game's template over the given layouts: a canvas with the title, the 8 x 5 board, the two
// markers and the instruction, driven by a RoadRepairController on its root.
std::shared_ptr<SceneObject> BuildRoadRepairTemplate(const std::vector<RoadMatrix>& layouts);
void RegisterRoadRepairTemplates(Scene& scene);
}  // namespace tb
