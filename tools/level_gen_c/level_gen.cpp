// Writing a game's generated levels into its content folder.
#include "tools/level_gen_c/level_gen.h"

#include <cctype>
#include <cstdio>
#include <fstream>
#include <stdexcept>

namespace tb::levelgen {

// Old levels go first because a file's name holds its place and title: a new seed gives other
// names, and the old files would stay beside the new ones.
void WriteLevels(const std::filesystem::path& folder, const std::vector<GeneratedLevel>& levels) {
  std::filesystem::create_directories(folder);
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.path().extension() == ".json")
      std::filesystem::remove(entry.path());
  for (const GeneratedLevel& level : levels) {
    std::ofstream out(folder / level.file, std::ios::binary);
    out << level.json.dump(2) << '\n';
    // Streams don't throw by default, so a failed open also shows up here, after the write.
    if (!out)
      throw std::runtime_error("cannot write " + (folder / level.file).string());
  }
}

std::string LevelFileName(size_t index, const std::string& name) {
  char place[16];
  // Index 6 gives "07_"; the zero keeps names in play order up to 99, while index 99 gives "100_",
  // which sorts before "11_".
  std::snprintf(place, sizeof place, "%02zu_", index + 1);
  std::string file = place;
  // tolower is undefined for negative values, hence the unsigned char cast.
  for (char c : name)
    file += c == ' ' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return file + ".json";
}

}  // namespace tb::levelgen
