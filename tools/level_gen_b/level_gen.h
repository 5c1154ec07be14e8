// tb_level_gen_b: seeded generators for the memory decks, the rotator's wheels, the difference
// pictures and the gear layouts. Each game's generator keeps the hand-made levels that teach,
// makes the rest from its seed, proves every one with the solver the level checker uses and
// writes the same JSON the game loads, so one seed gives the same files byte for byte.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace tb::levelgen {

// Everything one game's generator owns: the level files of one folder (or one file) and the
// catalogue's template names, in play order.
struct GeneratedLevels {
  std::string folder;                        // under the data root, e.g. "content/wheel/layouts"
  std::vector<std::string> kept;             // hand-made files of that folder, left as they are
  std::map<std::string, std::string> files;  // generated: file name -> its text
  std::string catalogue;               // the game's record, e.g. "content/catalogue/wheel.json"
  std::vector<std::string> templates;  // the record's template names, in play order
};

// The number of levels every game ships.
inline constexpr int kLevelCount = 30;

// Each makes the game's first `levels` levels (at most kLevelCount) from `seed`: the levels come
// one after another from one random stream, so the first few of a seed are always the same.
GeneratedLevels GenerateRotator(uint64_t seed, int levels);
GeneratedLevels GenerateWheel(uint64_t seed, int levels);
GeneratedLevels GenerateMemory(uint64_t seed, int levels);
GeneratedLevels GenerateDifference(uint64_t seed, int levels);

// "NN_" with the level's number (1 first), so the folder's name order is the play order.
std::string FilePrefix(int level);
// A number as the files write it: at most `decimals` places, no trailing zeros.
std::string Number(double value, int decimals);

}  // namespace tb::levelgen
