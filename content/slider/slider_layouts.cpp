// Reading and checking the slider's board pictures, and where their cells lie in the world.
#include "content/slider/slider_layouts.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <set>

#include "engine/core/assets.h"

namespace tb {

namespace {

// Turns a layout's character picture into a checked SliderBoard and converts between board cells
// and world positions. ParseSliderLayout scans the picture once, collecting walls, the extent of
// each block character and the door cells, then builds the blocks and works out the exit side and
// target from the door. Its later steps index on the strength of earlier checks, so a check must
// not move below the code it guards. Picture rows count down from the top while board y counts up
// from the bottom, and the outer ring is left out of the board.
std::string RowField(size_t row) {
  return "grid[" + std::to_string(row) + "]";
}

std::string CharText(char c) {
  return std::string("'") + c + "'";
}

// The cast keeps a character with a negative value from reaching isalnum, where it would be
// undefined behaviour. Case matters, so 'a' and 'A' are two blocks.
bool IsBlockChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) != 0;
}

// The bounding box of one block character's cells. It starts inside out, so the first cell sets
// all four bounds, and count is later compared with the box's area.
struct Extent {
  int minX = 1 << 20, minY = 1 << 20, maxX = -1, maxY = -1, count = 0;
  size_t firstRow = 0;  // the picture row it was first seen in, for messages
};

}  // namespace

// Adds half the block to reach its middle, then takes off half the board to put the origin at the
// board's centre. On a board 6 wide, a block 2 wide at x 0 lands at 0 + 1 - 3 = -2.
Vec2 SliderBlockCentre(const SliderBoard& board, SliderCell cell, int width, int height) {
  return {static_cast<float>(cell.x) + static_cast<float>(width) / 2 -
              static_cast<float>(board.width) / 2,
          static_cast<float>(cell.y) + static_cast<float>(height) / 2 -
              static_cast<float>(board.height) / 2};
}

// Undoes SliderBlockCentre and rounds to the nearest cell: on a board 6 wide, a block 2 wide at
// -1.6 gives 0.4, so cell 0. Nothing is clamped, so a centre off the board can give a cell off the
// board.
SliderCell SliderCellOf(const SliderBoard& board, Vec2 centre, int width, int height) {
  const float x = centre.x - static_cast<float>(width) / 2 + static_cast<float>(board.width) / 2;
  const float y = centre.y - static_cast<float>(height) / 2 + static_cast<float>(board.height) / 2;
  return {static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y))};
}

Vec2 SliderAreaSize(const SliderBoard& board) {
  const float room = 2 * kSliderFrame + 0.3f;
  return {static_cast<float>(board.width) + room, static_cast<float>(board.height) + room};
}

Vec2 SliderFramedSize(const SliderBoard& board) {
  return {static_cast<float>(board.width) + 2 * kSliderFrame,
          static_cast<float>(board.height) + 2 * kSliderFrame};
}

SliderLayout ParseSliderLayout(const AssetReader& reader) {
  reader.ExpectObject();
  reader.AllowOnly({"name", "main", "grid"});
  SliderLayout layout;
  layout.source = reader.Source();
  layout.name = reader.String("name");
  if (layout.name.empty())
    reader.FailField("name", "empty layout name");
  const std::string mainId = reader.String("main");
  // The length is tested first so that mainId[0] is the whole id from here on.
  if (mainId.size() != 1 || !IsBlockChar(mainId[0]))
    reader.FailField("main", "must be one letter or digit, the main block's character");
  const std::vector<std::string> grid = reader.Strings("grid");

  // The picture: the outer ring is the frame, the rest the inner board.
  const int rows = static_cast<int>(grid.size());
  // Also turns away an empty grid before grid[0] is read below.
  if (rows < 4 || rows > kSliderMaxHeight + 2)
    reader.FailField("grid", "needs 4 to " + std::to_string(kSliderMaxHeight + 2) +
                                 " rows (the frame's two and 2 to " +
                                 std::to_string(kSliderMaxHeight) + " inside)");
  const int columns = static_cast<int>(grid[0].size());
  if (columns < 4 || columns > kSliderMaxWidth + 2)
    reader.FailField(RowField(0), "needs 4 to " + std::to_string(kSliderMaxWidth + 2) +
                                      " columns (the frame's two and 2 to " +
                                      std::to_string(kSliderMaxWidth) + " inside)");
  SliderBoard& board = layout.board;
  board.width = columns - 2;
  board.height = rows - 2;
  // Inner cells only, row by row from the bottom left: cell (x, y) is at y * width + x.
  board.walls.assign(static_cast<size_t>(board.width * board.height), false);

  // Keyed by character, so board.blocks comes out in character order, not in the order the picture
  // shows them.
  std::map<char, Extent> blocks;
  std::vector<SliderCell> door;  // picture cells (column, row from the top)
  for (int r = 0; r < rows; ++r) {
    const std::string& line = grid[static_cast<size_t>(r)];
    if (static_cast<int>(line.size()) != columns)
      reader.FailField(RowField(static_cast<size_t>(r)), "has " + std::to_string(line.size()) +
                                                             " characters, the first row has " +
                                                             std::to_string(columns));
    for (int c = 0; c < columns; ++c) {
      const char ch = line[static_cast<size_t>(c)];
      const bool ring = r == 0 || c == 0 || r == rows - 1 || c == columns - 1;
      const std::string at = "column " + std::to_string(c) + ": ";
      // Ring cells go no further than this branch, which keeps x and y below within the inner
      // board.
      if (ring) {
        if (ch == '_') {
          door.push_back({c, r});
          continue;
        }
        if (ch != '#')
          reader.FailField(
              RowField(static_cast<size_t>(r)),
              at + CharText(ch) + " in the frame: the outer ring holds walls (#) and the door (_)");
        continue;
      }
      // With 6 picture rows the board is 4 high: row 4 gives y 0 and row 1 gives y 3.
      const int x = c - 1, y = board.height - r;  // y counts up from the bottom row
      if (ch == '#') {
        board.walls[static_cast<size_t>(y * board.width + x)] = true;
      } else if (IsBlockChar(ch)) {
        Extent& e = blocks[ch];
        if (e.count == 0)
          e.firstRow = static_cast<size_t>(r);
        e.minX = std::min(e.minX, x);
        e.maxX = std::max(e.maxX, x);
        e.minY = std::min(e.minY, y);
        e.maxY = std::max(e.maxY, y);
        ++e.count;
      } else if (ch != '.') {
        reader.FailField(
            RowField(static_cast<size_t>(r)),
            at + CharText(ch) +
                " is not a wall (#), floor (.) or block (a letter or digit); the door (_) "
                "belongs in the frame");
      }
    }
  }

  // Blocks: each character's cells fill its bounding rectangle.
  for (const auto& [ch, e] : blocks) {
    const int w = e.maxX - e.minX + 1, h = e.maxY - e.minY + 1;
    // An L of three cells spans a 2x2 box, and 4 is not 3, so it is refused.
    if (w * h != e.count)
      reader.FailField(RowField(e.firstRow),
                       "block " + CharText(ch) + " is not a filled rectangle");
    for (int y = e.minY; y <= e.maxY; ++y)
      for (int x = e.minX; x <= e.maxX; ++x) {
        const char at = grid[static_cast<size_t>(board.height - y)][static_cast<size_t>(x + 1)];
        if (at != ch)
          reader.FailField(RowField(e.firstRow),
                           "block " + CharText(ch) + " is not a filled rectangle");
      }
    if (w > kSliderMaxBlockSide || h > kSliderMaxBlockSide)
      reader.FailField(RowField(e.firstRow), "block " + CharText(ch) + " is " + std::to_string(w) +
                                                 "x" + std::to_string(h) + "; blocks are at most " +
                                                 std::to_string(kSliderMaxBlockSide) +
                                                 " cells a side");
    SliderBlock b;
    b.id = std::string(1, ch);
    b.cell = {e.minX, e.minY};
    b.width = w;
    b.height = h;
    if (ch == mainId[0])
      board.mainBlock = static_cast<int>(board.blocks.size());
    board.blocks.push_back(b);
  }
  // Without this check, mainBlock could be used as an index just below without the loop above
  // having set it.
  if (!blocks.count(mainId[0]))
    reader.FailField("main", "block " + CharText(mainId[0]) + " is not in the grid");
  if (board.blocks.size() < 2)
    reader.FailField("grid", "needs the main block and at least one other block");
  if (board.blocks.size() > static_cast<size_t>(kSliderMaxBlocks))
    reader.FailField("grid", "has " + std::to_string(board.blocks.size()) + " blocks; at most " +
                                 std::to_string(kSliderMaxBlocks) + " fit the solver");
  const SliderBlock& mainBlock = board.blocks[static_cast<size_t>(board.mainBlock)];

  // The door: one straight run on one side of the frame, not in a corner, as long as the main
  // block's side that meets it; the main block's goal is the spot just inside it.
  if (door.empty())
    reader.FailField("grid", "has no door (_) in the frame");
  // all_of holds for an empty list, so a missing door has to be refused before these four tests.
  const bool top = std::all_of(door.begin(), door.end(), [](SliderCell d) { return d.y == 0; });
  const bool bottom =
      std::all_of(door.begin(), door.end(), [&](SliderCell d) { return d.y == rows - 1; });
  const bool left = std::all_of(door.begin(), door.end(), [](SliderCell d) { return d.x == 0; });
  const bool right =
      std::all_of(door.begin(), door.end(), [&](SliderCell d) { return d.x == columns - 1; });
  const std::string doorRow = RowField(static_cast<size_t>(door.front().y));
  for (SliderCell d : door)
    if ((d.x == 0 || d.x == columns - 1) && (d.y == 0 || d.y == rows - 1))
      reader.FailField(doorRow, "the door (_) cannot take a corner of the frame");
  // Each flag adds 0 or 1. With corners already refused no cell lies on two sides, so a sum of 0
  // means the door is spread over several sides.
  if (top + bottom + left + right != 1)
    reader.FailField(doorRow,
                     "the door (_) must be one run on one side of the frame, not a corner");
  const bool across = top || bottom;  // the door runs along x
  std::vector<int> along;
  for (SliderCell d : door)
    along.push_back(across ? d.x : d.y);
  std::sort(along.begin(), along.end());
  for (size_t i = 1; i < along.size(); ++i)
    if (along[i] != along[i - 1] + 1)
      reader.FailField(doorRow, "the door (_) must be one unbroken run");
  const int needed = across ? mainBlock.width : mainBlock.height;
  if (static_cast<int>(along.size()) != needed)
    reader.FailField(doorRow, "the door is " + std::to_string(along.size()) +
                                  (along.size() == 1 ? " cell" : " cells") +
                                  " long but the main block " + CharText(mainId[0]) +
                                  " meets it with a side of " + std::to_string(needed));
  if (top) {
    board.exitSide = SliderSide::Top;
    // The 1 taken off is the frame's column. On a 6x6 board a door in columns 3 and 4 with a 2x2
    // main block gives (2, 4), which fills the top two rows.
    board.target = {along.front() - 1, board.height - mainBlock.height};
  } else if (bottom) {
    board.exitSide = SliderSide::Bot;
    board.target = {along.front() - 1, 0};
  } else {
    // Picture rows count down; the run's lowest board row is its last picture row.
    const int lowY = board.height - along.back();
    board.exitSide = left ? SliderSide::Left : SliderSide::Right;
    // On a board 6 high, door rows 3 and 4 give lowY 6 - 4 = 2, so a block 2 high covers y 2 and
    // 3.
    board.target = {left ? 0 : board.width - mainBlock.width, lowY};
  }
  // Only walls count here: another block standing on the target at the start is accepted.
  for (int y = board.target.y; y < board.target.y + mainBlock.height; ++y)
    for (int x = board.target.x; x < board.target.x + mainBlock.width; ++x)
      if (board.IsWall(x, y))
        reader.FailField(doorRow, "a wall stands where the main block must reach the door");
  // Needs both mainBlock and target, so it comes after they are set.
  if (SliderSolved(board, StartPositions(board)))
    reader.FailField("grid", "the main block starts at the door: nothing to solve");
  return layout;
}

SliderLayout LoadSliderLayoutFile(const std::filesystem::path& file) {
  return ParseSliderLayout(AssetReader(file));
}

// Two layouts sharing a name cannot be seen while parsing one file, so that rule is handed to the
// folder reader together with the parser.
kit::LevelFolder<SliderLayout> ReadSliderLayouts(const std::filesystem::path& folder) {
  return kit::ReadLevelFolder<SliderLayout>(
      folder,
      {ParseSliderLayout,
       "no layouts",
       {{"name", [](const SliderLayout& l) { return l.name; }, "is used by another layout"}}});
}

std::vector<SliderLayout> LoadSliderLayouts(const std::filesystem::path& folder) {
  return ReadSliderLayouts(folder).All();
}

std::filesystem::path SliderLayoutsFolder() {
  return ContentPath("slider/layouts");
}

// The index counts from 0 and the names from 1, with the first left bare: 0 gives SliderGame, 2
// gives SliderGame3.
std::string SliderTemplateName(size_t index) {
  return index == 0 ? std::string("SliderGame") : "SliderGame" + std::to_string(index + 1);
}

}  // namespace tb
