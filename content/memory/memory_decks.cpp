// Reading and checking the memory game's decks.
#include "content/memory/memory_decks.h"

#include <algorithm>
#include <set>

#include "engine/core/assets.h"

namespace tb {

namespace {

// Turns a JSON deck into a checked MemoryDeck, works out its card grid for either screen shape and
// lists what makes a deck unfit to ship. Parsing stops at the first broken field, while
// DeckProblems gathers all it finds and needs a deck with sides of at least 1, as parsing ensures.
// Both layouts go through FitCards, which picks one card width and derives the card height and gap
// from it.
constexpr float kGapRatio = 0.15f;  // gap between cards, of a card's width
constexpr float kMaxCardWidth = 240;
constexpr float kAspect = 4.0f / 3.0f;  // height over width
constexpr int kMinPairs = 6;
constexpr float kMinTouch = 120;
constexpr float kMinLandscapeCard = 150;
constexpr float kNarrowGapRatio = 0.06f;

int GridSide(const AssetReader& reader, const char* field) {
  const int n = reader.Int(field);
  // The lower bound also keeps the divisors in FitCards positive.
  if (n < 1 || n > 8)
    reader.FailField(field, "must be between 1 and 8");
  return n;
}

}  // namespace

Vec2 CardGrid::CardCentre(int index) const {
  // Uses the grid's own columns, which in landscape can differ from the deck's. With 4 columns and
  // 6 rows, index 5 is column 1, row 1: half a step left of the centre and one and a half steps
  // above it, as y grows upwards.
  const int col = index % columns;
  const int row = index / columns;  // row 0 at the top
  const Vec2 step{cardSize.x + gap, cardSize.y + gap};
  return {(static_cast<float>(col) - (static_cast<float>(columns) - 1) / 2) * step.x,
          ((static_cast<float>(rows) - 1) / 2 - static_cast<float>(row)) * step.y};
}

namespace {

CardGrid FitCards(int columns, int rows, Vec2 board, float gapRatio) {
  const float cols = static_cast<float>(columns);
  const float rs = static_cast<float>(rows);
  // Width w with gaps of gapRatio * w must fit the board both ways.
  const float byWidth = board.x / (cols + (cols - 1) * gapRatio);
  const float byHeight = board.y / (rs * kAspect + (rs - 1) * gapRatio);
  // The tightest limit wins. A 4 x 6 deck on the 984 x 1392 board gets about 221 from the width
  // and 159 from the height, so its cards are about 159 x 212 with gaps of 24.
  const float w = std::min({kMaxCardWidth, byWidth, byHeight});
  CardGrid grid;
  grid.cardSize = {w, w * kAspect};
  grid.gap = w * gapRatio;
  grid.columns = columns;
  grid.rows = rows;
  return grid;
}

}  // namespace

CardGrid LayoutCards(const MemoryDeck& deck) {
  return FitCards(deck.columns, deck.rows, kMemoryBoardSize, kGapRatio);
}

CardGrid LayoutCardsLandscape(const MemoryDeck& deck) {
  const int columns = std::max(deck.columns, deck.rows);
  const int rows = std::min(deck.columns, deck.rows);
  // A 4 x 6 deck gets cards about 140 wide here, so it is fitted again with narrow gaps and
  // reaches about 147. That second result stands even below 150.
  CardGrid grid = FitCards(columns, rows, kMemoryLandscapeBoardSize, kGapRatio);
  // On a small landscape phone (a third of a unit a pixel) cards under 150 units would drop
  // under a thumb's width: they may nearly touch instead.
  if (grid.cardSize.x < kMinLandscapeCard)
    grid = FitCards(columns, rows, kMemoryLandscapeBoardSize, kNarrowGapRatio);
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
    // Such a card would look the same face up and face down.
    if (p == deck.back)
      reader.FailField(field, "\"" + p + "\" is also the back picture");
    // insert reports false for a name already in the set; a repeated picture would end up on four
    // cards instead of two.
    if (!seen.insert(p).second)
      reader.FailField(field, "\"" + p + "\" is given twice");
  }
  // Every picture goes to exactly two cards, so every card is dealt.
  const size_t cards = static_cast<size_t>(deck.columns * deck.rows);
  // This also refuses every grid with an odd number of cards: 3 x 3 makes 9, which is never twice
  // a whole number. A 4 x 6 grid needs exactly 12 pictures.
  if (cards != 2 * deck.pictures.size()) {
    reader.FailField("pictures", std::to_string(deck.pictures.size()) + " pictures need " +
                                     std::to_string(2 * deck.pictures.size()) +
                                     " cards, the grid has " + std::to_string(cards));
  }
  return deck;
}

kit::LevelFolder<MemoryDeck> ReadMemoryDecks(const std::filesystem::path& folder) {
  // Names must differ because each deck's template is registered under its name.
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
    // With the error code passed in, a failed file lookup counts as a missing sprite instead of
    // throwing.
    if (!std::filesystem::is_regular_file(AssetPath("sprites/" + s + ".svg"), ec))
      problems.push_back("no sprite file for \"" + s + "\"");
  }
  // Each shape is judged separately, so one deck can be reported twice. An 8 x 8 deck gets
  // portrait cards about 108.7 wide, under the limit of 120, and the message cuts that to 108.
  for (const CardGrid& grid : {LayoutCards(deck), LayoutCardsLandscape(deck)}) {
    if (grid.cardSize.x < kMinTouch || grid.cardSize.y < kMinTouch) {
      problems.push_back("cards of " + std::to_string(static_cast<int>(grid.cardSize.x)) +
                         " px are smaller than a touch target");
    }
  }
  return problems;
}

}  // namespace tb
