// The level generator: for each game whose levels are made by program, a seeded generator that
// writes the game's checked level files after its hand-made ones, proving and grading every level
// with the level checker's own check before it keeps it, and lists the levels' templates in the
// game's catalogue record in the order they are played.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/random.h"
#include "tools/level_check/level_check.h"

namespace tb::levelgen {

inline constexpr int kGeneratedLevels = 30;
// A generator gives up on a level after this many refused candidates, so it never hangs.
inline constexpr int kMostAttempts = 200000;

struct Context {
  std::filesystem::path content;  // the content folder: <game>/... and catalogue/
  Random random;
};

// Writes the game's levels into the content folder; throws std::runtime_error on failure.
using Generator = std::function<void(Context&)>;
bool Register(const std::string& game, Generator generator);
const std::vector<std::pair<std::string, Generator>>& Generators();

// Compact JSON and a final newline.
void WriteJson(const std::filesystem::path& file, const nlohmann::ordered_json& value);
// Removes the level files a run made before (the prefix and a two-digit number), so a smaller run
// leaves none behind.
void RemoveGenerated(const std::filesystem::path& folder, const std::string& prefix);
// "gen_07.json" for prefix "gen_" and number 7, the level's place in the order of play.
std::string NumberedFile(const std::string& prefix, int number);
// A file for checking a candidate through the game's loader, outside the content folder.
std::filesystem::path CandidateFile();
// Sets the game's template list in its catalogue record, keeping the rest as it stands.
void SetCatalogueNames(const std::filesystem::path& content, const std::string& recordFile,
                       const std::vector<std::string>& names);
// One line for a kept level, as the level checker prints it.
void Report(const std::string& game, const levelcheck::LevelResult& result);

// The figure level `index` of `count` generated levels aims at: an even climb from `from` (the
// last hand-made level) to `to`.
int Target(int from, int to, int index, int count);

}  // namespace tb::levelgen
