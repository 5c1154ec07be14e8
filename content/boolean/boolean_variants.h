// The boolean stacking variants: six piece pictures and a target picture on a 4 x 4 grid of
// cells, with the picture rule they are drawn to, read from content/boolean/variants/*.json. A
// picture is written row by row from the top, rows joined by '/', '#' lit and '.' clear. The
// game's template and the level checker share this loader.
#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <vector>

#include "content/kit/level_folder.h"
#include "engine/core/data_asset.h"
#include "games/boolean/boolean_item.h"
#include "games/boolean/boolean_rules.h"

namespace tb {

inline constexpr int kBooleanGrid = 4;  // cells a side
inline constexpr int kBooleanCells = kBooleanGrid * kBooleanGrid;

struct BooleanVariant {
  BooleanItem item;
  std::string source;  // the file, for messages
};

// One variant from its file; throws ContentError naming the file and the field.
BooleanVariant ParseBooleanVariant(const AssetReader& reader);
// Every *.json of `folder` in name order; throws ContentError on a bad file or a name used twice.
// Every file of `folder` that reads cleanly, and a message for each one refused.
kit::LevelFolder<BooleanVariant> ReadBooleanVariants(const std::filesystem::path& folder);
std::vector<BooleanVariant> LoadBooleanVariants(const std::filesystem::path& folder);
std::filesystem::path BooleanVariantsFolder();

// The six piece rows and the target as the rules read them.
std::array<boolean::Pattern, boolean::kPieces> BooleanRows(const BooleanItem& item);
boolean::Pattern BooleanTarget(const BooleanItem& item);

}  // namespace tb
