// Builds and registers the road repair game's templates.
#include "content/road_repair/road_repair_content.h"

#include "engine/core/scene.h"

namespace tb {

void RegisterRoadRepairTemplates(Scene& /*scene*/) {}

}  // namespace tb
