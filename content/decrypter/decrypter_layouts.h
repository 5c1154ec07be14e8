// The decrypter's layouts: which pieces sit in which cells of a flat-topped hex grid, where their
// arrows point and what each must point at, read from content/decrypter/layouts/*.json. The
// game's template and the level checker share this loader and its geometry.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "content/kit/level_folder.h"
#include "engine/core/data_asset.h"
#include "engine/core/math.h"
#include "games/decrypter/decrypter_solver.h"

namespace tb {

struct DecrypterPieceData {
  std::string id;
  int column = 0;
  int row = 0;
  std::vector<int> arrows;  // hex edges: 0 up, counting counter-clockwise (1 upper left ... 5)
  int angle = 0;            // the authored turn, a multiple of 60 degrees
  std::vector<std::string> neighbours;  // ids of pieces or fixed marks
};

// A fixed mark (a dot) that pieces can point at; it never turns.
struct DecrypterMarkData {
  std::string id;
  int column = 0;
  int row = 0;
};

struct DecrypterLayout {
  std::string name;
  std::vector<DecrypterPieceData> pieces;
  std::vector<DecrypterMarkData> marks;
  std::string source;  // the file it came from, for messages
};

// Grid geometry in reference pixels. Columns run left to right, rows top to bottom; odd columns
// sit half a row lower, so every cell has six neighbours across the hexagon's edges.
inline constexpr int kDecrypterColumns = 5;
inline constexpr int kDecrypterRows = 6;
inline constexpr int kDecrypterMaxPieces = 10;
inline constexpr float kDecrypterCellStep = 210;  // between the centres of edge neighbours
inline constexpr float kDecrypterPieceSize = 240;
inline constexpr float kDecrypterHitSize = 180;  // the tap area, clear of the neighbours' areas
inline constexpr float kDecrypterArrowSize = 80;
inline constexpr float kDecrypterArrowDistance = 62;  // arrow centre from the piece centre
inline constexpr float kDecrypterMarkSize = 96;
inline constexpr float kDecrypterCheckSize = 104;
// The board every layout is centred in: below the title, above the instruction.
inline constexpr Vec2 kDecrypterBoardSize{984, 1400};
inline constexpr float kDecrypterBoardCentreY = -80;
// A small layout grows to fill the board, up to this much.
inline constexpr float kDecrypterMaxFrameScale = 1.5f;  // from the screen's centre

// The centre of a cell, in board units, with the layout's used cells centred on the board.
Vec2 DecrypterCellCentre(const DecrypterLayout& layout, int column, int row);
// Where an arrow for hex edge `edge` sits from its piece's centre, and its turn in degrees.
Vec2 DecrypterArrowOffset(int edge);
float DecrypterEdgeDegrees(int edge);

// One layout from its file; throws ContentError naming the file and the field.
DecrypterLayout ParseDecrypterLayout(const AssetReader& reader);
// Every *.json of `folder` in name order; throws ContentError on a bad file or a name used twice.
// Every file of `folder` that reads cleanly, and a message for each one refused.
kit::LevelFolder<DecrypterLayout> ReadDecrypterLayouts(const std::filesystem::path& folder);
std::vector<DecrypterLayout> LoadDecrypterLayouts(const std::filesystem::path& folder);
// The packaged layouts' folder.
std::filesystem::path DecrypterLayoutsFolder();

// The layout as the solver sees it (pieces in file order, then the fixed marks).
DecrypterBoardModel DecrypterModel(const DecrypterLayout& layout);

}  // namespace tb
