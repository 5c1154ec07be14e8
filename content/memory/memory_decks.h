// The memory game's decks: which pictures a variant deals and how its cards are laid out, read
// from content/memory/decks/*.json. The game's templates and the level checker share this loader.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "content/kit/level_folder.h"
#include "engine/core/data_asset.h"
#include "engine/core/math.h"

namespace tb {

struct MemoryDeck {
  std::string name;  // the template name the catalogue uses
  int columns = 0;
  int rows = 0;                       // columns x rows cards, twice as many as pictures
  std::string back;                   // the back picture every card shows at the start
  std::vector<std::string> pictures;  // one per pair, all different
  std::string source;                 // the file it came from, for messages
};

// Where the cards go, in the board's units (reference pixels), the board centred on its rect.
struct CardGrid {
  Vec2 cardSize;
  float gap = 0;
  int columns = 1;
  int rows = 1;
  // Card `index`'s centre, row by row from the top left.
  Vec2 CardCentre(int index) const;
};

// The board every deck is laid out in: below the title, above the instruction, clear of the
// in-game bar and the screen edges.
inline constexpr Vec2 kMemoryBoardSize{984, 1392};
inline constexpr float kMemoryBoardCentreY = -86;  // from the screen's centre
// The board on a landscape screen (beside the side column, under the top bar), in the landscape
// canvas's units.
inline constexpr Vec2 kMemoryLandscapeBoardSize{1200, 808};
// Card size and gap for a deck: portrait 3:4 cards, at most 240 x 320, filling the board.
CardGrid LayoutCards(const MemoryDeck& deck);
// The same deck on the landscape board: its long side across (a 4 x 6 deck in four rows of six),
// the gaps narrowing where the cards would otherwise drop under a thumb's width.
CardGrid LayoutCardsLandscape(const MemoryDeck& deck);

// One deck from its file; throws ContentError naming the file and the field.
MemoryDeck ParseMemoryDeck(const AssetReader& reader);
// Every *.json of `folder` in name order; throws ContentError on a bad file or a name used twice.
// Every file of `folder` that reads cleanly, and a message for each one refused.
kit::LevelFolder<MemoryDeck> ReadMemoryDecks(const std::filesystem::path& folder);
std::vector<MemoryDeck> LoadMemoryDecks(const std::filesystem::path& folder);
// The packaged decks' folder.
std::filesystem::path MemoryDecksFolder();

// What is wrong with a well-formed deck as shipped content: fewer than six pairs, a picture with
// no sprite file under assets/sprites, cards smaller than a touch target. Empty when fine.
std::vector<std::string> DeckProblems(const MemoryDeck& deck);

}  // namespace tb
