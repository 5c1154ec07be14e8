// Reading and checking the decrypter's layouts, and the hex grid they are placed on.
#include "content/decrypter/decrypter_layouts.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <set>

#include "engine/core/assets.h"

namespace tb {

namespace {

// Columns stand closer than rows because flat-topped hexagons interlock. With a cell step of 210
// this is about 181.9, and together with the half-row shift of 105 the distance to a diagonal
// neighbour is again 210, the same as straight up or down.
const float kColumnStep = kDecrypterCellStep * std::sqrt(3.0f) / 2;

// A cell's centre before the layout is centred: column 0, row 0 at the origin, y up.
Vec2 RawCellCentre(int column, int row) {
  // Odd columns drop by half a row: cell [1, 0] gets down = 0.5 and so y = -105, while [0, 0]
  // stays at y = 0.
  const float down = static_cast<float>(row) + (column % 2 != 0 ? 0.5f : 0.0f);
  return {static_cast<float>(column) * kColumnStep, -down * kDecrypterCellStep};
}

// Relies on FailField throwing: the size check must stop a short list before cell[0] and cell[1]
// are read.
void ReadCell(const AssetReader& reader, int& column, int& row) {
  const std::vector<int> cell = reader.Ints("cell");
  if (cell.size() != 2)
    reader.FailField("cell", "must be [column, row]");
  column = cell[0];
  row = cell[1];
  if (column < 0 || column >= kDecrypterColumns)
    reader.FailField("cell", "column " + std::to_string(column) + " is outside 0.." +
                                 std::to_string(kDecrypterColumns - 1));
  if (row < 0 || row >= kDecrypterRows)
    reader.FailField("cell", "row " + std::to_string(row) + " is outside 0.." +
                                 std::to_string(kDecrypterRows - 1));
}

// The caller passes one set for pieces and marks alike, so an id is unique across both and a
// neighbour name can mean only one thing.
std::string ReadId(const AssetReader& reader, std::set<std::string>& ids) {
  std::string id = reader.String("id");
  if (id.empty())
    reader.FailField("id", "empty id");
  if (!ids.insert(id).second)
    reader.FailField("id", "\"" + id + "\" is used twice in this layout");
  return id;
}

}  // namespace

// Takes the bounding box of the cell centres in use, pieces and marks alike, and subtracts its
// middle. With cells [0, 0] and [0, 2] the raw y values are 0 and -420, the middle is -210, and
// the centres become 210 and -210. Adding a piece or mark outside the box therefore shifts every
// other centre.
Vec2 DecrypterCellCentre(const DecrypterLayout& layout, int column, int row) {
  // The bounds start inverted, so the first cell replaces all four, and a minimum still above its
  // maximum means that no cell was seen.
  float minX = std::numeric_limits<float>::max(), maxX = std::numeric_limits<float>::lowest();
  float minY = minX, maxY = maxX;
  auto grow = [&](int c, int r) {
    const Vec2 p = RawCellCentre(c, r);
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  };
  for (const DecrypterPieceData& p : layout.pieces)
    grow(p.column, p.row);
  for (const DecrypterMarkData& m : layout.marks)
    grow(m.column, m.row);
  // A layout without pieces or marks has no middle to subtract, so the cell keeps its raw
  // position.
  if (minX > maxX)
    return RawCellCentre(column, row);
  const Vec2 middle{(minX + maxX) / 2, (minY + maxY) / 2};
  return RawCellCentre(column, row) - middle;
}

float DecrypterEdgeDegrees(int edge) {
  return 60.0f * static_cast<float>(edge);
}

// Starts from straight up and turns by the edge's angle, so edge 0 gives {0, 62} and edge 3, at
// 180 degrees, gives {0, -62}.
Vec2 DecrypterArrowOffset(int edge) {
  return RotateDeg({0, kDecrypterArrowDistance}, DecrypterEdgeDegrees(edge));
}

// Checks run in an order that later steps lean on: ids, cells and arrows first, then neighbour
// names once every id is known, and last the solver model, which needs those names to resolve. The
// first failed check ends the parse.
DecrypterLayout ParseDecrypterLayout(const AssetReader& reader) {
  reader.ExpectObject();
  reader.AllowOnly({"name", "pieces", "marks"});
  DecrypterLayout layout;
  layout.source = reader.Source();
  layout.name = reader.String("name");
  if (layout.name.empty())
    reader.FailField("name", "empty layout name");

  std::set<std::string> ids;
  // Shared by pieces and marks, so a mark cannot lie under a piece.
  std::set<std::pair<int, int>> cells;
  auto takeCell = [&](const AssetReader& r, int c, int row) {
    if (!cells.insert({c, row}).second)
      r.FailField("cell",
                  "cell [" + std::to_string(c) + ", " + std::to_string(row) + "] is taken twice");
  };

  // Kept for the whole function: pieces[i] is the reader of layout.pieces[i], which lets the later
  // checks name the right entry in their messages.
  const std::vector<AssetReader> pieces = reader.Items("pieces");
  if (pieces.empty() || pieces.size() > static_cast<size_t>(kDecrypterMaxPieces))
    reader.FailField("pieces", "needs 1 to " + std::to_string(kDecrypterMaxPieces) + " pieces");
  for (const AssetReader& r : pieces) {
    r.ExpectObject();
    r.AllowOnly({"id", "cell", "arrows", "angle", "neighbours"});
    DecrypterPieceData p;
    p.id = ReadId(r, ids);
    ReadCell(r, p.column, p.row);
    takeCell(r, p.column, p.row);
    p.arrows = r.Ints("arrows");
    if (p.arrows.empty())
      r.FailField("arrows", "a piece needs at least one arrow");
    // Repeated edges are refused because the later comparison of neighbour and arrow counts takes
    // each arrow as a separate direction.
    std::set<int> edges;
    for (int e : p.arrows) {
      if (e < 0 || e > 5)
        r.FailField("arrows", "edge " + std::to_string(e) + " is outside 0..5");
      if (!edges.insert(e).second)
        r.FailField("arrows", "edge " + std::to_string(e) + " is given twice");
    }
    // A missing angle counts as 0. Whole turns such as 360 are refused, so each resting position
    // has just one spelling.
    p.angle = r.Int("angle", 0);
    if (p.angle < 0 || p.angle >= 360 || p.angle % 60 != 0)
      r.FailField("angle", "must be 0, 60, 120, 180, 240 or 300");
    p.neighbours = r.Strings("neighbours");
    layout.pieces.push_back(std::move(p));
  }

  if (reader.Has("marks")) {
    for (const AssetReader& r : reader.Items("marks")) {
      r.ExpectObject();
      r.AllowOnly({"id", "cell"});
      DecrypterMarkData m;
      m.id = ReadId(r, ids);
      ReadCell(r, m.column, m.row);
      takeCell(r, m.column, m.row);
      layout.marks.push_back(std::move(m));
    }
  }

  // Neighbours name things of this layout, never the piece itself, each once.
  for (size_t i = 0; i < layout.pieces.size(); ++i) {
    // This pass waits until pieces and marks are all read, since a piece may name one that comes
    // later in the file.
    const DecrypterPieceData& p = layout.pieces[i];
    std::set<std::string> seen;
    for (const std::string& n : p.neighbours) {
      if (!ids.count(n))
        pieces[i].FailField("neighbours", "\"" + n + "\" is no piece or mark of this layout");
      if (n == p.id)
        pieces[i].FailField("neighbours", "\"" + n + "\" cannot point at itself");
      if (!seen.insert(n).second)
        pieces[i].FailField("neighbours", "\"" + n + "\" is given twice");
    }
    // In place means an arrow pointing at every neighbour, one arrow each.
    if (p.neighbours.size() > p.arrows.size())
      pieces[i].FailField("neighbours",
                          std::to_string(p.neighbours.size()) + " neighbours but only " +
                              std::to_string(p.arrows.size()) +
                              (p.arrows.size() == 1 ? " arrow" : " arrows") + " to point at them");
  }
  // A piece rests at a sixth of a turn: one that is in place at none of the six never lets the
  // board be won.
  const DecrypterBoardModel board = DecrypterModel(layout);
  for (size_t i = 0; i < layout.pieces.size(); ++i) {
    bool fits = false;
    // Tries 0, 60, 120, 180, 240 and 300 degrees and stops at the first fit. The authored angle
    // plays no part, so a piece may start in or out of place.
    for (int turn = 0; turn < 6 && !fits; ++turn)
      fits = PieceInPlaceAt(board, i, 60.0f * static_cast<float>(turn));
    if (!fits)
      pieces[i].FailField("neighbours", "at no turn do the arrows of \"" + layout.pieces[i].id +
                                            "\" point at every neighbour, so it is never in place");
  }
  return layout;
}

// Hands the shared folder reader this game's parser, the message for an empty folder and the one
// field, the name, that must differ between layouts; ids need to be unique only within their own
// layout.
kit::LevelFolder<DecrypterLayout> ReadDecrypterLayouts(const std::filesystem::path& folder) {
  return kit::ReadLevelFolder<DecrypterLayout>(
      folder,
      {ParseDecrypterLayout,
       "no layouts",
       {{"name", [](const DecrypterLayout& l) { return l.name; }, "is used by another layout"}}});
}

std::vector<DecrypterLayout> LoadDecrypterLayouts(const std::filesystem::path& folder) {
  return ReadDecrypterLayouts(folder).All();
}

std::filesystem::path DecrypterLayoutsFolder() {
  return ContentPath("decrypter/layouts");
}

// Turns ids into numbers in one sequence, pieces first and marks after them: with three pieces and
// two marks, the marks are 3 and 4. The solver's neighbour numbers depend on this, so both lists
// must keep the layout's order.
DecrypterBoardModel DecrypterModel(const DecrypterLayout& layout) {
  DecrypterBoardModel board;
  // Filled completely before any piece is converted, because neighbours can point forward to later
  // pieces or to marks.
  std::map<std::string, int> index;
  for (size_t i = 0; i < layout.pieces.size(); ++i)
    index[layout.pieces[i].id] = static_cast<int>(i);
  for (size_t i = 0; i < layout.marks.size(); ++i)
    index[layout.marks[i].id] = static_cast<int>(layout.pieces.size() + i);
  for (const DecrypterPieceData& p : layout.pieces) {
    DecrypterPieceModel m;
    m.id = p.id;
    // Centres come from the whole layout, so pieces and marks share one origin and the directions
    // between them hold.
    m.centre = DecrypterCellCentre(layout, p.column, p.row);
    for (int e : p.arrows)
      m.markOffsets.push_back(DecrypterArrowOffset(e));
    m.authoredAngle = static_cast<float>(p.angle);
    for (const std::string& n : p.neighbours)
      m.neighbours.push_back(index.at(n));
    board.pieces.push_back(std::move(m));
  }
  for (const DecrypterMarkData& d : layout.marks)
    board.fixedMarks.push_back(DecrypterCellCentre(layout, d.column, d.row));
  return board;
}

}  // namespace tb
