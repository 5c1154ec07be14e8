// tb_level_gen_b: writes the generated levels of memory, rotator, difference and wheel into the
// data folder (the source tree when TINKERBOX_DATA_DIR names it), or checks that they are there
// byte for byte.
//
//   tb_level_gen_b [--check] [--seed N] [--levels N] [GAME...]
//                  GAME: memory rotator difference wheel
//
// Without GAME every game is made. --check writes nothing and fails when a file differs, is
// missing or is left over in a generated folder; --seed replaces each game's own seed; --levels
// makes only each game's first N levels and checks or writes just those files (a quick check
// that the generators still make what ships).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/assets.h"
#include "engine/core/log.h"
#include "tools/level_gen_b/level_gen.h"

namespace {

namespace fs = std::filesystem;
using tb::levelgen::GeneratedLevels;

struct Game {
  const char* name;
  uint64_t seed;  // the seed the shipped levels were made with
  GeneratedLevels (*generate)(uint64_t seed, int levels);
};

const Game kGames[] = {
    {"memory", 2801, tb::levelgen::GenerateMemory},
    {"rotator", 2802, tb::levelgen::GenerateRotator},
    {"wheel", 2804, tb::levelgen::GenerateWheel},
};

bool ReadText(const fs::path& file, std::string& text) {
  std::ifstream in(file, std::ios::binary);
  if (!in)
    return false;
  std::ostringstream all;
  all << in.rdbuf();
  text = all.str();
  return true;
}

bool WriteText(const fs::path& file, const std::string& text) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text;
  return static_cast<bool>(out);
}

// The catalogue record with its template names replaced, written as the records are.
std::string CatalogueWithNames(const std::string& record, const std::vector<std::string>& names) {
  nlohmann::ordered_json json = nlohmann::ordered_json::parse(record);
  json["name"] = names;
  return json.dump(2) + "\n";
}

// Writes (or checks) one text; counts a difference as a fault.
void Put(const fs::path& file, const std::string& text, bool check, int& faults) {
  std::string old;
  const bool had = ReadText(file, old);
  if (had && old == text)
    return;
  if (check) {
    std::printf("%s: %s\n", file.string().c_str(),
                had ? "differs from what the generator makes" : "missing");
    ++faults;
    return;
  }
  if (!WriteText(file, text)) {
    std::printf("%s: cannot write\n", file.string().c_str());
    ++faults;
  }
}

int Run(const Game& game, uint64_t seed, int levels, bool check) {
  const GeneratedLevels made = game.generate(seed, levels);
  const bool whole = levels >= tb::levelgen::kLevelCount;
  if (made.folder.empty() || made.catalogue.empty()) {
    std::printf("%-10s makes no levels\n", game.name);
    return 1;
  }
  const fs::path root = tb::DataRoot();
  int faults = 0;
  const fs::path target = root / made.folder;
  if (!whole) {
    // Part of the set: only the files made, each against the shipped one.
    const fs::path base = fs::is_directory(target) ? target : root;
    for (const auto& [name, text] : made.files)
      Put(base / name, text, check, faults);
  } else if (fs::is_directory(target)) {
    // A generated folder holds the kept files and the generated ones, nothing else.
    std::set<std::string> owned(made.kept.begin(), made.kept.end());
    for (const auto& [name, text] : made.files)
      owned.insert(name);
    for (const auto& entry : fs::directory_iterator(target)) {
      const std::string name = entry.path().filename().string();
      if (entry.path().extension() != ".json" || owned.count(name))
        continue;
      if (check) {
        std::printf("%s: left over, the generator does not make it\n",
                    entry.path().string().c_str());
        ++faults;
      } else {
        fs::remove(entry.path());
      }
    }
    for (const std::string& name : made.kept)
      if (!fs::is_regular_file(target / name)) {
        std::printf("%s: a hand-made level is missing\n", (target / name).string().c_str());
        ++faults;
      }
    for (const auto& [name, text] : made.files)
      Put(target / name, text, check, faults);
  } else {
    // One file holds the whole set.
    for (const auto& [name, text] : made.files)
      Put(root / name, text, check, faults);
  }
  if (!whole) {
    std::printf("%-10s seed %llu: first %d level(s)%s\n", game.name,
                static_cast<unsigned long long>(seed), levels,
                faults ? ", FAULTS" : (check ? ", as shipped" : ", written"));
    return faults;
  }
  const fs::path catalogue = root / made.catalogue;
  std::string record;
  if (!ReadText(catalogue, record)) {
    std::printf("%s: cannot read\n", catalogue.string().c_str());
    return faults + 1;
  }
  Put(catalogue, CatalogueWithNames(record, made.templates), check, faults);
  std::printf("%-10s seed %llu: %zu level(s)%s\n", game.name, static_cast<unsigned long long>(seed),
              made.templates.size(), faults ? ", FAULTS" : (check ? ", as shipped" : ", written"));
  return faults;
}

}  // namespace

int main(int argc, char** argv) {
  bool check = false;
  bool seedGiven = false;
  uint64_t seed = 0;
  int levels = tb::levelgen::kLevelCount;
  std::vector<const Game*> chosen;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--check") {
      check = true;
    } else if (arg == "--seed" && i + 1 < argc) {
      seed = std::strtoull(argv[++i], nullptr, 10);
      seedGiven = true;
    } else if (arg == "--levels" && i + 1 < argc) {
      levels = std::max(1, std::atoi(argv[++i]));
    } else {
      const Game* found = nullptr;
      for (const Game& g : kGames)
        if (arg == g.name)
          found = &g;
      if (!found) {
        std::fprintf(
            stderr,
            "usage: %s [--check] [--seed N] [--levels N] [memory|rotator|difference|wheel ...]\n",
            argv[0]);
        return 2;
      }
      chosen.push_back(found);
    }
  }
  if (chosen.empty())
    for (const Game& g : kGames)
      chosen.push_back(&g);
  tb::Log::Quiet(true);
  int faults = 0;
  for (const Game* g : chosen)
    faults += Run(*g, seedGiven ? seed : g->seed, levels, check);
  return faults == 0 ? 0 : 1;
}
