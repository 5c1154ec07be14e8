// MazeLayout: one maze of the labyrinth, a square grid of cells read from content: walls, floor,
// the ball's start and the exit. Row 0 is the top row as the maze is drawn unturned.
#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"

namespace tb {

struct MazeCell {
  int col = 0, row = 0;
  bool operator==(const MazeCell&) const = default;
};

struct MazeLayout {
  std::string name;               // the template name the catalogue uses
  std::string title;              // shown to the player
  int size = 0;                   // cells per side
  std::vector<std::string> rows;  // '#' wall, '.' floor, 'S' the ball's start, 'E' the exit
  MazeCell start, exit;

  bool IsWall(int col, int row) const {
    return col < 0 || row < 0 || col >= size || row >= size ||
           rows[static_cast<size_t>(row)][static_cast<size_t>(col)] == '#';
  }
  // A cell's centre in the maze's own space: one unit a cell, the maze centred on its origin.
  Vec2 CellCentre(MazeCell c) const {
    const float half = static_cast<float>(size - 1) / 2;
    return {static_cast<float>(c.col) - half, half - static_cast<float>(c.row)};
  }
  // The cell holding a point of the maze's own space.
  MazeCell CellAt(Vec2 local) const {
    const float half = static_cast<float>(size - 1) / 2;
    return {static_cast<int>(std::lround(local.x + half)),
            static_cast<int>(std::lround(half - local.y))};
  }
  // Half the side of the area inside the outer wall, from the maze's centre.
  float InnerHalfExtent() const { return static_cast<float>(size) / 2 - 1; }
};

}  // namespace tb
