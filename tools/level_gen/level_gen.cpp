// The level generator's shared parts: the registry, file writing and the catalogue's list.
#include "tools/level_gen/level_gen.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace tb::levelgen {

namespace {
// Built on first call, so registrations that run while other files' constants are initialised find
// it ready, whatever order those files start in.
std::vector<std::pair<std::string, Generator>>& Registry() {
  static std::vector<std::pair<std::string, Generator>> registry;
  return registry;
}
}  // namespace

// Returns a value so a namespace-scope constant can be initialised with the call, which registers
// the generator before main looks it up.
bool Register(const std::string& game, Generator generator) {
  Registry().emplace_back(game, std::move(generator));
  return true;
}

const std::vector<std::pair<std::string, Generator>>& Generators() {
  return Registry();
}

void WriteJson(const std::filesystem::path& file, const nlohmann::ordered_json& value) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << value.dump() << '\n';
  if (!out)
    throw std::runtime_error(file.string() + ": cannot write");
}

void RemoveGenerated(const std::filesystem::path& folder, const std::string& prefix) {
  std::vector<std::filesystem::path> old;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    // The min keeps substr from throwing on a name shorter than the prefix.
    const std::string rest = name.substr(std::min(name.size(), prefix.size()));
    // Exactly two digits must follow: with "lock_pick_game_", "lock_pick_game_02.json" goes but
    // "lock_pick_game_long_30.json" stays, so that longer prefix needs its own call.
    if (name.rfind(prefix, 0) == 0 && rest.size() == 7 && std::isdigit(rest[0]) &&
        std::isdigit(rest[1]) && rest.substr(2) == ".json")
      old.push_back(entry.path());
  }
  // Deleted only after the scan, since changing a folder while iterating it may or may not show in
  // the iterator.
  for (const auto& file : old)
    std::filesystem::remove(file);
}

std::string NumberedFile(const std::string& prefix, int number) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%02d", number);
  return prefix + digits + ".json";
}

std::filesystem::path CandidateFile() {
  // The process id keeps runs going on at once from overwriting each other's candidate.
  return std::filesystem::temp_directory_path() /
         ("tb_level_gen_" + std::to_string(::getpid()) + ".json");
}

void SetCatalogueNames(const std::filesystem::path& content, const std::string& recordFile,
                       const std::vector<std::string>& names) {
  const std::filesystem::path file = content / "catalogue" / recordFile;
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  // With exceptions off, bad text gives a discarded value; an unreadable file gives empty text and
  // ends in the same error.
  nlohmann::ordered_json record = nlohmann::ordered_json::parse(text.str(), nullptr, false);
  if (record.is_discarded() || !record.is_object() || !record.contains("name"))
    throw std::runtime_error(file.string() + ": not a catalogue record");
  record["name"] = names;
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << record.dump(2) << '\n';  // the catalogue's own hand-written layout
  if (!out)
    throw std::runtime_error(file.string() + ": cannot write");
}

void Report(const std::string& game, const levelcheck::LevelResult& r) {
  std::printf("%-12s %-28s shortest %d  %s\n", game.c_str(), r.level.c_str(), r.shortest,
              r.detail.c_str());
}

int Target(int from, int to, int index, int count) {
  if (count <= 1)
    return to;
  // Adding count / 2 rounds to the nearest step when climbing: from 8 to 13 over 30 levels, index
  // 0 gives 8, index 2 gives 9 and index 29 gives 13.
  return from + ((to - from) * (index + 1) + count / 2) / count;
}

}  // namespace tb::levelgen
