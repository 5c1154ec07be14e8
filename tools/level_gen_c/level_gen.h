// tb_level_gen_c: writes the level files of Stacks, the slider and the labyrinth from a seed.
// Each game's generator draws candidates, proves and grades each with the solver the level
// checker uses, keeps the ones it accepts and writes them easiest first, hand-made levels where
// they teach. One seed writes the same files on every machine.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace tb::levelgen {

struct Options {
  uint64_t seed = 1;
  int count = 30;  // levels to write
  std::filesystem::path out;
};

// One level as its file will hold it.
struct GeneratedLevel {
  std::string file;  // "07_lantern.json"
  nlohmann::ordered_json json;
  int figure = 0;  // what the level is graded by, as the checker reports it
};

// Replaces every *.json of `folder` with `levels` (other files stay); the JSON is written with
// two spaces of indent and a final newline, as the hand-written files are.
void WriteLevels(const std::filesystem::path& folder, const std::vector<GeneratedLevel>& levels);

// "07_lantern.json": the place, two digits from 1, and a name in lower case with '_' for spaces.
std::string LevelFileName(size_t index, const std::string& name);

// Each game's generator: the levels in play order, or throws std::runtime_error.
std::vector<GeneratedLevel> GenerateBoolean(const Options& options);
std::vector<GeneratedLevel> GenerateSlider(const Options& options);
std::vector<GeneratedLevel> GenerateLabyrinth(const Options& options);

}  // namespace tb::levelgen
