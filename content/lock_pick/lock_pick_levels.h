// The lock pick's level data: pins per row, how far a pin slides and the named start patterns,
// read from content/lock_pick/lock_pick_levels.json by the game's template and the level checker.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tb {

class AssetReader;

struct LockPickPattern {
  std::string name;
  std::vector<int> indexes;  // the pins of a row the pattern moves down at the start
};

struct LockPickLevels {
  static constexpr int kMinPins = 3;
  static constexpr int kMaxPins = 5;       // what one lock plate holds at a comfortable touch size
  static constexpr float kMaxSlide = 130;  // the travel a pin has in its slot

  int pinsPerRow = 0;
  float slideDistance = 0;
  std::vector<LockPickPattern> patterns;  // at least two: each row starts from a different one
};

// Checks every field; a ContentError names the file and the field.
LockPickLevels ReadLockPickLevels(const AssetReader& asset);
LockPickLevels LoadLockPickLevels(const std::filesystem::path& file);
// The shipped file.
std::filesystem::path LockPickLevelsPath();

}  // namespace tb
