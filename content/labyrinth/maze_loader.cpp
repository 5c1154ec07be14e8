// Reading and checking the labyrinth's mazes.
#include "content/labyrinth/maze_loader.h"

#include <set>
#include <string>
#include <vector>

#include "engine/core/assets.h"

namespace tb {

// Turns maze assets into checked MazeLayout values and refuses a bad one with a message naming the
// field. ParseMaze goes from cheap checks to costly ones: the size, then each row's length and
// characters, then the start and exit counts, and last a flood fill from start to exit. Each stage
// leans on the one before, so their order matters. ReadMazes runs ParseMaze over a folder, and
// LoadMazes takes its list from there.
MazeLayout ParseMaze(const AssetReader& reader) {
  reader.ExpectObject();
  reader.AllowOnly({"name", "title", "rows"});
  MazeLayout m;
  m.name = reader.String("name");
  if (m.name.empty())
    reader.FailField("name", "must name the maze's template");
  m.title = reader.String("title");
  m.rows = reader.Strings("rows");
  m.size = static_cast<int>(m.rows.size());
  // The row count also serves as the expected width below, so this one range check bounds both
  // sides of the square.
  if (m.size < kMinMazeSize || m.size > kMaxMazeSize)
    reader.FailField("rows", "must hold " + std::to_string(kMinMazeSize) + " to " +
                                 std::to_string(kMaxMazeSize) + " rows, got " +
                                 std::to_string(m.size));
  int starts = 0, exits = 0;
  for (int row = 0; row < m.size; ++row) {
    const std::string& line = m.rows[static_cast<size_t>(row)];
    const std::string where = "row " + std::to_string(row);
    // Must come before the cell loop, which indexes the line up to m.size - 1. The length is in
    // bytes, so a character outside ASCII counts as more than one cell.
    if (static_cast<int>(line.size()) != m.size)
      reader.FailField("rows", where + " has " + std::to_string(line.size()) +
                                   " cells, the maze is " + std::to_string(m.size) +
                                   " wide (it must be square)");
    for (int col = 0; col < m.size; ++col) {
      const char ch = line[static_cast<size_t>(col)];
      const std::string at = where + " column " + std::to_string(col);
      if (ch != '#' && ch != '.' && ch != 'S' && ch != 'E')
        reader.FailField("rows", at + ": '" + std::string(1, ch) +
                                     "' is not a cell ('#' wall, '.' floor, 'S' start, 'E' exit)");
      const bool edge = row == 0 || col == 0 || row == m.size - 1 || col == m.size - 1;
      if (edge && ch != '#')
        reader.FailField("rows",
                         at + ": the outer edge must be wall, so the ball never leaves the maze");
      if (ch == 'S') {
        ++starts;
        // Cells are stored column first, while the text is indexed row first: an 'S' in row 1,
        // column 3 gives {3, 1}. A second 'S' overwrites the first here, but the count then
        // refuses the maze.
        m.start = {col, row};
      } else if (ch == 'E') {
        ++exits;
        m.exit = {col, row};
      }
    }
  }
  if (starts != 1)
    reader.FailField("rows", "must hold exactly one start 'S', got " + std::to_string(starts));
  if (exits != 1)
    reader.FailField("rows", "must hold exactly one exit 'E', got " + std::to_string(exits));
  // The ball rolls from cell to cell across their sides (two walls meeting at a corner leave no
  // gap), so an exit no floor path joins to the start is never reached however the maze turns.
  std::vector<bool> seen(static_cast<size_t>(m.size * m.size), false);
  // Depth-first flood fill with an explicit stack. It needs the start count checked first, since
  // without an 'S' there would be no real cell to begin from.
  std::vector<MazeCell> open = {m.start};
  // Cells are numbered row by row: in a maze of size 5, row 2, column 3 is 2 * 5 + 3 = 13.
  seen[static_cast<size_t>(m.start.row * m.size + m.start.col)] = true;
  while (!open.empty()) {
    const MazeCell at = open.back();
    open.pop_back();
    for (const MazeCell next : {MazeCell{at.col + 1, at.row}, MazeCell{at.col - 1, at.row},
                                MazeCell{at.col, at.row + 1}, MazeCell{at.col, at.row - 1}}) {
      // No bounds check is needed: only open cells are expanded, and the wall edge keeps those
      // inside, so their neighbours still lie on the grid.
      const size_t k = static_cast<size_t>(next.row * m.size + next.col);
      if (!m.IsWall(next.col, next.row) && !seen[k]) {
        // Marked when pushed, not when popped, so a cell enters the stack only once and the loop
        // must end.
        seen[k] = true;
        open.push_back(next);
      }
    }
  }
  if (!seen[static_cast<size_t>(m.exit.row * m.size + m.exit.col)])
    reader.FailField(
        "rows", "no path of floor cells joins the start 'S' (row " + std::to_string(m.start.row) +
                    " column " + std::to_string(m.start.col) + ") to the exit 'E' (row " +
                    std::to_string(m.exit.row) + " column " + std::to_string(m.exit.col) + ")");
  return m;
}

kit::LevelFolder<MazeLayout> ReadMazes(const std::filesystem::path& folder) {
  return kit::ReadLevelFolder<MazeLayout>(
      folder, {ParseMaze,
               "holds no maze",
               {{"name", [](const MazeLayout& l) { return l.name; }, "is used by another maze",
                 "the template name "}}});
}

std::vector<MazeLayout> LoadMazes(const std::filesystem::path& folder) {
  return ReadMazes(folder).All();
}

std::filesystem::path MazesFolder() {
  return ContentPath("labyrinth/mazes");
}

}  // namespace tb
