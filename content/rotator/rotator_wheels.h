// The rotator's wheels: one file per game template under content/rotator/wheels/, each with a
// wheel set-up per difficulty (item count and start states, step angle, turn buttons). The
// game's template and the level checker share this loader.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "content/kit/level_folder.h"
#include "engine/core/data_asset.h"
#include "shell/game_data.h"

namespace tb {

struct RotatorSetupData {
  std::string name;  // the set-up's root in the template
  DifficultyType difficulty = DifficultyType::Relax;
  float degree = 0;          // per step; the items go round the whole wheel, a step apart
  std::vector<bool> start;   // the authored start state of each item, in wheel order
  std::vector<int> buttons;  // the turn buttons' step counts, left to right on screen
  int ItemCount() const { return static_cast<int>(start.size()); }
};

struct RotatorWheelsData {
  static constexpr int kMinItems = 5;   // the start scramble flips four items besides item 0
  static constexpr int kMaxItems = 12;  // what fits round the wheel at a comfortable touch size
  static constexpr int kMinButtons = 2;
  static constexpr int kMaxButtons = 5;  // one row of touch-size buttons

  std::string templateName;
  float rotateSpeed = 0;                 // degrees a second
  std::vector<RotatorSetupData> setups;  // exactly one per difficulty
  std::string source;                    // the file it came from, for messages
};

// One file; throws ContentError naming the file and the field.
RotatorWheelsData ReadRotatorWheels(const AssetReader& reader);
// Every *.json of `folder` in name order; a template name used twice is an error.
// Every file of `folder` that reads cleanly, and a message for each one refused.
kit::LevelFolder<RotatorWheelsData> ReadRotatorWheelsFolder(const std::filesystem::path& folder);
std::vector<RotatorWheelsData> LoadRotatorWheels(const std::filesystem::path& folder);
// The packaged wheels' folder.
std::filesystem::path RotatorWheelsFolder();

}  // namespace tb
