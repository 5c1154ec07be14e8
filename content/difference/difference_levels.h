// The difference conveyor's content: the picture pairs and the conveyor rows, read from
// content/difference/difference.json by the game's template and the level checker.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "content/difference/odd_picture.h"

namespace tb {

class AssetReader;

struct DifferencePair {
  std::string name;
  std::string normal;  // sprite id: the picture as the reference shows it
  std::string wrong;   // sprite id: the same picture with one change
  std::string change;  // what the odd one lacks, in words: shown when a run is lost
  // A pair given as one picture and a change to one of its parts ("odd" in the file): the odd
  // picture is made from the normal one as the file loads, under the id `wrong` (<normal>_odd).
  std::optional<PartChange> odd;
  std::string oddSvg;  // the made picture's SVG text
};

struct DifferenceRow {
  float speed = 0;  // canvas units per second; negative runs right to left
};

struct DifferenceLevels {
  // What a phone screen leaves room for: pictures a finger can pick out of a moving row, rows
  // under the reference, and copies slow enough to tap.
  static constexpr float kMinPicture = 180;
  static constexpr float kMaxPicture = 280;
  static constexpr float kMinGap = 20;  // between copies, so a tap lands on one picture
  static constexpr float kMaxGap = 120;
  static constexpr int kMaxRows = 3;
  static constexpr float kMinSpeed = 20;
  static constexpr float kMaxSpeed = 240;

  float pictureSize = 0;  // copies are square
  float spacing = 0;      // from one copy's centre to the next
  std::vector<DifferencePair> pairs;
  std::vector<DifferenceRow> rows;
};

// The levels a file's pairs make, easiest first: level k plays pairs k, k + 1 and k + 2 (a run
// takes three finds), so each level brings one pair the level before did not have. A file of
// fewer than three pairs is one level of them all.
size_t DifferenceLevelCount(size_t pairs);
std::vector<DifferencePair> LevelPairs(const std::vector<DifferencePair>& pairs, size_t level);

// Checks every field and makes the odd pictures of pairs given by a change, from the pictures in
// `sprites` (<id>.svg); a ContentError names the file and the field.
DifferenceLevels ReadDifferenceLevels(const AssetReader& asset,
                                      const std::filesystem::path& sprites);
// The same with the app's own sprites.
DifferenceLevels ReadDifferenceLevels(const AssetReader& asset);
DifferenceLevels LoadDifferenceLevels(const std::filesystem::path& file);
// The shipped file.
std::filesystem::path DifferenceLevelsPath();

}  // namespace tb
