// The lock pick's level data, one file per template under content/lock_pick/locks/: the template
// name, pins per row, how far a pin slides and the named start patterns. The game's templates and
// the level checker read the same files.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "content/kit/level_folder.h"

namespace tb {

class AssetReader;

struct LockPickPattern {
  std::string name;
  std::vector<int> indexes;  // the pins of a row the pattern moves down at the start
};

struct LockPickLevels {
  static constexpr int kMinPins = 3;
  static constexpr int kMaxPins = 7;       // what one lock plate holds at touch-size pins
  static constexpr float kMaxSlide = 130;  // the travel a pin has in its slot

  std::string name;  // the template name the catalogue uses
  int pinsPerRow = 0;
  float slideDistance = 0;
  std::vector<LockPickPattern> patterns;  // at least two: each row starts from a different one
};

// Checks every field; a ContentError names the file and the field.
LockPickLevels ReadLockPickLevels(const AssetReader& asset);
LockPickLevels LoadLockPickLevels(const std::filesystem::path& file);
// Every *.json of `folder` in name order; throws ContentError on a bad file or a name used twice.
// Every file of `folder` that reads cleanly, and a message for each one refused.
kit::LevelFolder<LockPickLevels> ReadLockPickLevelFolder(const std::filesystem::path& folder);
std::vector<LockPickLevels> LoadLockPickLevelSets(const std::filesystem::path& folder);
// The shipped files' folder.
std::filesystem::path LockPickLevelsFolder();

}  // namespace tb
