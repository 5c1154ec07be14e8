// Reading and checking the memory game's decks.
#include "content/memory/memory_decks.h"

#include <algorithm>
#include <set>

#include "engine/core/assets.h"

namespace tb {

namespace {

constexpr float kGapRatio = 0.15f;  // gap between cards, of a card's width
constexpr float kMaxCardWidth = 240;
constexpr float kAspect = 4.0f / 3.0f;  // height over width
constexpr int kMinPairs = 6;
constexpr float kMinTouch = 120;

int GridSide(const AssetReader& reader, const char* field) {
  const int n = reader.Int(field);
  if (n < 1 || n > 8)
    reader.FailField(field, "must be between 1 and 8");
  return n;
}

}  // namespace

Vec2 CardGrid::CardCentre(const MemoryDeck& deck, int index) const {
  const int col = index % deck.columns;
  const int row = index / deck.columns;  // row 0 at the top
  const Vec2 step{cardSize.x + gap, cardSize.y + gap};
  return {(static_cast<float>(col) - (static_cast<float>(deck.columns) - 1) / 2) * step.x,
          ((static_cast<float>(deck.rows) - 1) / 2 - static_cast<float>(row)) * step.y};
}

CardGrid LayoutCards(const MemoryDeck& deck) {
  const float cols = static_cast<float>(deck.columns);
  const float rows = static_cast<float>(deck.rows);
  // Width w with gaps of kGapRatio * w must fit the board both ways.
  const float byWidth = kMemoryBoardSize.x / (cols + (cols - 1) * kGapRatio);
  const float byHeight = kMemoryBoardSize.y / (rows * kAspect + (rows - 1) * kGapRatio);
  const float w = std::min({kMaxCardWidth, byWidth, byHeight});
  CardGrid grid;
  grid.cardSize = {w, w * kAspect};
  grid.gap = w * kGapRatio;
  return grid;
}

MemoryDeck ParseMemoryDeck(const AssetReader& reader) {
  reader.ExpectObject();
  reader.AllowOnly({"name", "columns", "rows", "back", "pictures"});
  MemoryDeck deck;
  deck.source = reader.Source();
  deck.name = reader.String("name");
  if (deck.name.empty())
    reader.FailField("name", "empty template name");
  deck.columns = GridSide(reader, "columns");
  deck.rows = GridSide(reader, "rows");
  deck.back = reader.String("back");
  if (deck.back.empty())
    reader.FailField("back", "empty sprite name");
  deck.pictures = reader.Strings("pictures");
  if (deck.pictures.empty())
    reader.FailField("pictures", "needs at least one picture");
  std::set<std::string> seen;
  for (size_t i = 0; i < deck.pictures.size(); ++i) {
    const std::string field = "pictures[" + std::to_string(i) + "]";
    const std::string& p = deck.pictures[i];
    if (p.empty())
      reader.FailField(field, "empty sprite name");
    if (p == deck.back)
      reader.FailField(field, "\"" + p + "\" is also the back picture");
    if (!seen.insert(p).second)
      reader.FailField(field, "\"" + p + "\" is given twice");
  }
  // Every picture goes to exactly two cards, so every card is dealt.
  const size_t cards = static_cast<size_t>(deck.columns * deck.rows);
  if (cards != 2 * deck.pictures.size()) {
    reader.FailField("pictures", std::to_string(deck.pictures.size()) + " pictures need " +
                                     std::to_string(2 * deck.pictures.size()) +
                                     " cards, the grid has " + std::to_string(cards));
  }
  return deck;
}

kit::LevelFolder<MemoryDeck> ReadMemoryDecks(const std::filesystem::path& folder) {
  return kit::ReadLevelFolder<MemoryDeck>(
      folder, {ParseMemoryDeck,
               "holds no deck",
               {{"name", [](const MemoryDeck& l) { return l.name; }, "is used by another deck"}}});
}

std::vector<MemoryDeck> LoadMemoryDecks(const std::filesystem::path& folder) {
  return ReadMemoryDecks(folder).All();
}

std::filesystem::path MemoryDecksFolder() {
  return ContentPath("memory/decks");
}

std::vector<std::string> DeckProblems(const MemoryDeck& deck) {
  std::vector<std::string> problems;
  if (static_cast<int>(deck.pictures.size()) < kMinPairs) {
    problems.push_back(std::to_string(deck.pictures.size()) + " pairs, fewer than " +
                       std::to_string(kMinPairs));
  }
  std::vector<std::string> sprites = deck.pictures;
  sprites.push_back(deck.back);
  for (const std::string& s : sprites) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(AssetPath("sprites/" + s + ".svg"), ec))
      problems.push_back("no sprite file for \"" + s + "\"");
  }
  const CardGrid grid = LayoutCards(deck);
  if (grid.cardSize.x < kMinTouch || grid.cardSize.y < kMinTouch) {
    problems.push_back("cards of " + std::to_string(static_cast<int>(grid.cardSize.x)) +
                       " px are smaller than a touch target");
  }
  return problems;
}

}  // namespace tb
