// The memory decks: more pairs as the levels go on, on grids no larger than the biggest
// hand-made one (whose cards stay a comfortable tap on a small phone). Decks of one size differ
// in their grid and in which pictures they deal. Each deck is read back through the game's
// loader and passed by the level checker's deck test (pictures that exist, cards large enough).
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "content/memory/memory_decks.h"
#include "engine/core/data_asset.h"
#include "engine/core/random.h"
#include "tools/level_gen_b/level_gen.h"

namespace tb::levelgen {
namespace {

constexpr int kPictures = 12;  // card_pic_0 .. card_pic_11

struct Kept {
  int level;
  const char* file;
  const char* name;
};
const Kept kKept[] = {
    {1, "01_memory_game.json", "MemoryGame"},
    {5, "05_memory_game_large.json", "MemoryGameLarge"},
    {29, "29_memory_game_grand.json", "MemoryGameGrand"},
};

struct Grid {
  int columns, rows;
};

// The grids of a level, by its number: pairs never fall from one level to the next.
std::vector<Grid> GridsFor(int level) {
  if (level <= 4)
    return {{4, 3}, {3, 4}};  // 6 pairs
  if (level <= 9)
    return {{4, 4}};  // 8 pairs
  if (level <= 14)
    return {{3, 6}};  // 9 pairs
  if (level <= 28)
    return {{4, 5}, {5, 4}};  // 10 pairs
  return {{6, 4}};            // 12 pairs, every picture
}

std::string Key(int columns, int rows, std::vector<int> pictures) {
  std::sort(pictures.begin(), pictures.end());
  std::string key = std::to_string(columns) + "x" + std::to_string(rows) + ":";
  for (int p : pictures)
    key += std::to_string(p) + ",";
  return key;
}

std::string DeckText(const std::string& name, Grid grid, const std::vector<int>& pictures) {
  std::string list;
  for (size_t i = 0; i < pictures.size(); ++i) {
    const std::string item = "\"card_pic_" + std::to_string(pictures[i]) + "\"";
    list += (i == 0 ? "" : (i % 6 == 0 ? ",\n               " : ", ")) + item;
  }
  return "{\n  \"name\": \"" + name + "\",\n  \"columns\": " + std::to_string(grid.columns) +
         ",\n  \"rows\": " + std::to_string(grid.rows) +
         ",\n  \"back\": \"card_back\",\n  \"pictures\": [" + list + "]\n}\n";
}

// The loader and the checker's deck test on a written deck.
bool Prove(const std::string& text) {
  MemoryDeck deck;
  std::string error;
  if (!TryLoad([&] { deck = ParseMemoryDeck(AssetReader::FromText(text, "candidate")); }, &error))
    return false;
  return DeckProblems(deck).empty();
}

}  // namespace

GeneratedLevels GenerateMemory(uint64_t seed, int levels) {
  GeneratedLevels out;
  out.folder = "content/memory/decks";
  out.catalogue = "content/catalogue/memory.json";
  Random rng(seed);
  // The hand-made decks, so no generated one repeats them.
  std::set<std::string> seen = {
      Key(3, 4, {0, 1, 2, 3, 4, 5}),
      Key(4, 4, {0, 1, 2, 3, 4, 5, 6, 7}),
      Key(4, 6, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}),
  };
  for (int level = 1; level <= std::min(levels, kLevelCount); ++level) {
    const Kept* kept = nullptr;
    for (const Kept& k : kKept)
      if (k.level == level)
        kept = &k;
    if (kept) {
      out.kept.push_back(kept->file);
      out.templates.push_back(kept->name);
      continue;
    }
    const std::string name = "MemoryGame" + std::to_string(level);
    const std::vector<Grid> grids = GridsFor(level);
    for (;;) {
      const Grid grid = grids[static_cast<size_t>(rng.Range(0, static_cast<int>(grids.size())))];
      const int pairs = grid.columns * grid.rows / 2;
      // A shuffled picture list, cut to the deck's pairs.
      std::vector<int> pictures(kPictures);
      for (int i = 0; i < kPictures; ++i)
        pictures[static_cast<size_t>(i)] = i;
      for (size_t i = pictures.size(); i > 1; --i)
        std::swap(pictures[i - 1],
                  pictures[static_cast<size_t>(rng.Range(0, static_cast<int>(i)))]);
      pictures.resize(static_cast<size_t>(pairs));
      const std::string key = Key(grid.columns, grid.rows, pictures);
      if (seen.count(key))
        continue;
      const std::string text = DeckText(name, grid, pictures);
      if (!Prove(text))
        continue;
      seen.insert(key);
      out.templates.push_back(name);
      out.files[FilePrefix(level) + "memory_game.json"] = text;
      break;
    }
  }
  return out;
}

}  // namespace tb::levelgen
