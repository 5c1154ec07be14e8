// Memory decks: every deal of a well-formed deck can be won, so this checks what the game
// relies on from content: each catalogue variant has a deck, each deck has at least six pairs of
// pictures that exist as sprites, and its cards are large enough to tap.
#include <set>

#include "content/memory/memory_decks.h"
#include "engine/core/assets.h"
#include "shell/catalogue.h"
#include "tools/level_check/level_check.h"

namespace tb {
namespace {

std::vector<levelcheck::LevelResult> CheckMemory() {
  const std::vector<MemoryDeck> decks = LoadMemoryDecks(MemoryDecksFolder());
  std::vector<levelcheck::LevelResult> results;
  std::set<std::string> names;
  for (const MemoryDeck& deck : decks) {
    names.insert(deck.name);
    levelcheck::LevelResult r;
    r.level = deck.name;
    const std::vector<std::string> problems = DeckProblems(deck);
    r.solvable = problems.empty();
    r.ordered = true;
    // A player who knew the deal would turn every pair at the first attempt.
    r.shortest = static_cast<int>(2 * deck.pictures.size());
    if (r.solvable) {
      r.detail = std::to_string(deck.pictures.size()) + " pairs on " +
                 std::to_string(deck.columns) + "x" + std::to_string(deck.rows) + " (taps)";
    }
    for (const std::string& p : problems)
      r.detail += (r.detail.empty() ? "" : "; ") + p;
    results.push_back(std::move(r));
  }
  const CatalogueRecords catalogue = LoadCatalogue(ContentPath("catalogue"));
  for (const std::string& name : catalogue[static_cast<size_t>(GameType::Memory)]->name) {
    if (names.count(name))
      continue;
    levelcheck::LevelResult r;
    r.level = name;
    r.detail = "the catalogue names it but no deck under content/memory/decks has that name";
    results.push_back(std::move(r));
  }
  return results;
}

// More pairs as the decks go on: the taps never fall.
const bool kRegistered = levelcheck::Register("memory", CheckMemory, nullptr, {0, 0});

}  // namespace
}  // namespace tb
