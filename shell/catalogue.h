// The game catalogue: the eleven GameData records read from content/catalogue/*.json, loaded
// once per run and shared by the flow controller and the progress display.
#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/data_asset.h"
#include "shell/game_data.h"

namespace tb {

using CatalogueRecords = std::vector<std::shared_ptr<GameData>>;

// One record from its file; throws ContentError naming the file and the field.
GameData ParseGameData(const AssetReader& reader);
// Every *.json of `folder`, one per GameType, returned in GameType order (index = value);
// throws ContentError on a bad file, a type given twice or a type missing.
CatalogueRecords LoadCatalogue(const std::filesystem::path& folder);
// The packaged catalogue (content/catalogue), loaded on first use and kept for the run; throws
// ContentError like LoadCatalogue.
const CatalogueRecords& SharedCatalogue();
// The records that count towards progress (every one but the extra game), same objects.
CatalogueRecords CountedGames(const CatalogueRecords& all);

}  // namespace tb
