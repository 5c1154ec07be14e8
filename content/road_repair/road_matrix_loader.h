// Loading the road repair layouts (RoadMatrix data assets) from content/road_repair/layouts/*.json.
// The game's template and the level checker share this loader.
#pragma once

#include <filesystem>
#include <vector>

#include "content/kit/level_folder.h"
#include "engine/core/data_asset.h"
#include "games/road_repair/road_matrix.h"

namespace tb {

// One layout; `name` comes from the file name. Throws ContentError naming the file and the field
// for a missing, mistyped or unknown field, a matrix that is not 40 whole numbers, a column
// off the board, or a marker that does not stand over its column.
RoadMatrix ParseRoadMatrix(const AssetReader& reader);
// Every layout of `folder` in name order; throws ContentError on a bad file or an empty folder.
// Every file of `folder` that reads cleanly, and a message for each one refused.
kit::LevelFolder<RoadMatrix> ReadRoadMatrices(const std::filesystem::path& folder);
std::vector<RoadMatrix> LoadRoadMatrices(const std::filesystem::path& folder);
// The packaged layouts' folder.
std::filesystem::path RoadMatricesFolder();

}  // namespace tb
