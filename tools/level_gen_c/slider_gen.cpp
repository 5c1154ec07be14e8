// Slider layouts: the six hand-made ones, then drawn boards, each climbed towards a rising number
// of fewest moves: a board is drawn (a 2 x 2 main block, a door, a wall or two and blocks of at
// most 3 a side packed in until two or three cells stay free), then blocks are taken out and
// others packed in, keeping each change the checker's solver finds no easier, until the board
// needs the moves its place wants. Boards stay 4 or 5 cells wide and 5 or 6 high, so every block
// is a comfortable target on a phone. Graded, as the checker grades them, by fewest moves.
#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <stdexcept>

#include "content/slider/slider_layouts.h"
#include "engine/core/data_asset.h"
#include "engine/core/random.h"
#include "games/slider/slider_solver.h"
#include "tools/level_gen_c/level_gen.h"

namespace tb::levelgen {

namespace {

using Picture = std::vector<std::string>;  // rows from the top, frame included

struct Layout {
  std::string name;
  Picture grid;
  int moves = 0, steps = 0;
};

const Layout kHandMade[] = {
    {"First Slide", {"######", "#.SS.#", "#.SS.#", "#A.C.#", "#A..B#", "#...B#", "##__##"}},
    {"Side Door", {"#######", "#.B.D.#", "#.B#..#", "#SS.AA_", "#SSC.._", "#######"}},
    {"Going Up", {"#__###", "#.FA.#", "#..A##", "#CC.B#", "#ESSB#", "#DSS.#", "######"}},
    {"Back Door", {"#######", "_CC.BB#", "_DDAA.#", "#G.SS.#", "#EFSS.#", "#######"}},
    {"Traffic Jam", {"######", "#SSGC#", "#SS.C#", "#EEBA#", "#.FBA#", "#.DD.#", "##__##"}},
    {"Grand Slide", {"######", "#SS.D#", "#SSHD#", "#EE.F#", "#A.CB#", "#AGCB#", "#__###"}},
};

const char* const kNames[] = {
    "Loading Bay",  "Narrow Pass",   "Crossroads", "Cellar Stairs", "Market Day",
    "Night Shift",  "Cargo Hold",    "Bottleneck", "Switchback",    "Signal Box",
    "Dockside",     "Long Way Out",  "Rush Hour",  "Goods Yard",    "Sliding Doors",
    "Crate Stack",  "Tight Squeeze", "Back Alley", "Gridlock",      "The Warehouse",
    "Shunting",     "Last Train",    "Roundabout", "Overflow",      "Deep Storage",
    "Steel Puzzle", "Full House",    "Master Key", "The Labyrinth", "Grand Finale"};

// Block ids in the order blocks are packed: letters but the main block's, then digits.
const std::string kIds = "ABCDEFGHIJKLMNOPQRTUVWXYZ0123456789";

SliderLayout Parse(const Layout& l) {
  nlohmann::ordered_json json;
  json["name"] = l.name.empty() ? std::string("drawn") : l.name;
  json["main"] = "S";
  json["grid"] = l.grid;
  return ParseSliderLayout(AssetReader::FromText(json.dump(), l.name));
}

// The solver's figures; false when the loader refuses the picture or no solution is found.
bool Grade(Layout& l, size_t limit = 20000) {
  try {
    // A board worth a player's time has far fewer arrangements; a wide search is given up.
    const SliderLayout layout = Parse(l);
    const SliderSolution s = SolveSlider(layout.board, StartPositions(layout.board), limit);
    if (!s.solvable)
      return false;
    l.moves = s.fewestMoves;
    l.steps = s.fewestSteps;
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

struct Drawer {
  Random& random;
  int width, height;  // inner cells

  char& At(Picture& p, int x, int y) const {  // inner cells, y from the top
    return p[static_cast<size_t>(y + 1)][static_cast<size_t>(x + 1)];
  }
  bool Free(Picture& p, int x, int y, int w, int h) const {
    if (x < 0 || y < 0 || x + w > width || y + h > height)
      return false;
    for (int j = y; j < y + h; ++j)
      for (int i = x; i < x + w; ++i)
        if (At(p, i, j) != '.')
          return false;
    return true;
  }
  void Put(Picture& p, int x, int y, int w, int h, char id) const {
    for (int j = y; j < y + h; ++j)
      for (int i = x; i < x + w; ++i)
        At(p, i, j) = id;
  }
  int FreeCells(const Picture& p) const {
    int n = 0;
    for (const std::string& row : p)
      n += static_cast<int>(std::count(row.begin(), row.end(), '.'));
    return n;
  }

  // An empty board with the door and the main block.
  Picture Frame() const {
    Picture p(static_cast<size_t>(height + 2), std::string(static_cast<size_t>(width + 2), '#'));
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        At(p, x, y) = '.';
    // The door: two cells on one side, off the corners.
    const int side = random.Range(0, 4);
    const bool across = side < 2;
    const int along = random.Range(0, (across ? width : height) - 1);
    int tx = 0, ty = 0;  // the main block's goal, top-left inner cell
    for (int k = 0; k < 2; ++k) {
      if (across) {
        tx = along;
        ty = side == 0 ? 0 : height - 2;
        p[side == 0 ? 0 : static_cast<size_t>(height + 1)][static_cast<size_t>(along + k + 1)] =
            '_';
      } else {
        ty = along;
        tx = side == 2 ? 0 : width - 2;
        p[static_cast<size_t>(along + k + 1)][side == 2 ? 0 : static_cast<size_t>(width + 1)] = '_';
      }
    }
    // The main block as far from its goal as the board allows, give or take a cell.
    for (int tries = 0; tries < 100; ++tries) {
      const int x = random.Range(0, width - 1), y = random.Range(0, height - 1);
      if (std::abs(x - tx) + std::abs(y - ty) >= (width + height) / 2 - 1) {
        Put(p, x, y, 2, 2, 'S');
        return p;
      }
    }
    Put(p, width - 2 - tx, height - 2 - ty, 2, 2, 'S');
    return p;
  }

  // Packs random blocks into free cells until `free` cells are left or no more fit.
  void Pack(Picture& p, int free) const {
    static const std::pair<int, int> kShapes[] = {{1, 1}, {1, 2}, {2, 1}, {1, 2}, {2, 1},
                                                  {1, 1}, {2, 2}, {1, 3}, {3, 1}};
    std::set<char> used;
    for (const std::string& row : p)
      for (char c : row)
        used.insert(c);
    size_t next = 0;
    for (int tries = 0; tries < 400 && FreeCells(p) > free; ++tries) {
      const auto [w, h] = kShapes[random.Range(0, static_cast<int>(std::size(kShapes)))];
      const int x = random.Range(0, width), y = random.Range(0, height);
      if (FreeCells(p) - w * h < free - 1 || !Free(p, x, y, w, h))
        continue;
      while (next < kIds.size() && used.count(kIds[next]))
        ++next;
      if (next >= kIds.size())
        return;
      used.insert(kIds[next]);
      Put(p, x, y, w, h, kIds[next]);
    }
  }

  // Takes out one or two blocks other than the main one.
  void Loosen(Picture& p) const {
    std::vector<char> ids;
    for (const std::string& row : p)
      for (char c : row)
        if (c != '#' && c != '.' && c != '_' && c != 'S' &&
            std::find(ids.begin(), ids.end(), c) == ids.end())
          ids.push_back(c);
    const int out = std::min<int>(static_cast<int>(ids.size()), random.Range(1, 3));
    for (int k = 0; k < out; ++k) {
      const char id = ids[static_cast<size_t>(random.Range(0, static_cast<int>(ids.size())))];
      for (std::string& row : p)
        std::replace(row.begin(), row.end(), id, '.');
    }
  }
};

// Letters in reading order, so equal boards read the same.
Picture Relabel(const Picture& p) {
  Picture out = p;
  std::map<char, char> to;
  size_t next = 0;
  for (std::string& row : out)
    for (char& c : row) {
      if (c == '#' || c == '.' || c == '_' || c == 'S')
        continue;
      auto [it, added] = to.try_emplace(c, kIds[next]);
      if (added)
        ++next;
      c = it->second;
    }
  return out;
}

// A drawn board needing about `wanted` fewest moves; the hardest found within the climb.
Layout Climb(Random& random, int wanted, const std::set<Picture>& taken) {
  Layout best;
  best.moves = -1000;  // none yet
  for (int restart = 0, climbs = 0; restart < 300 && climbs < 4 && best.moves != wanted;
       ++restart) {
    const int width = wanted < 8 ? 4 : 4 + random.Range(0, 2);
    const int height = wanted < 8 ? 5 : 5 + random.Range(0, 2);
    Drawer d{random, width, height};
    // Fewer free cells make a tighter board: easy ones get room to move.
    const int free = wanted < 8    ? 5 + random.Range(0, 2)
                     : wanted < 16 ? 3 + random.Range(0, 2)
                                   : 2 + random.Range(0, 2);
    Layout current;
    current.grid = d.Frame();
    if (wanted >= 12 && random.Range(0, 2) == 0) {
      const int x = random.Range(0, width), y = random.Range(0, height);
      if (d.At(current.grid, x, y) == '.')
        d.At(current.grid, x, y) = '#';
    }
    d.Pack(current.grid, free);
    current.grid = Relabel(current.grid);
    if (!Grade(current))
      continue;
    ++climbs;
    for (int step = 0; step < 100 && current.moves != wanted; ++step) {
      Layout next = current;
      d.Loosen(next.grid);
      d.Pack(next.grid, free);
      next.grid = Relabel(next.grid);
      if (Grade(next) && std::abs(next.moves - wanted) <= std::abs(current.moves - wanted))
        current = next;
    }
    if (!taken.count(current.grid) &&
        std::abs(current.moves - wanted) < std::abs(best.moves - wanted))
      best = current;
  }
  if (best.grid.empty())
    throw std::runtime_error("slider: no board drawn for " + std::to_string(wanted) + " moves");
  return best;
}

}  // namespace

std::vector<GeneratedLevel> GenerateSlider(const Options& options) {
  Random random(options.seed);
  std::vector<Layout> layouts;
  std::set<Picture> taken;
  for (Layout l : kHandMade) {
    if (!Grade(l, kSliderMaxArrangements))
      throw std::runtime_error("slider: the hand-made layout " + l.name + " has no solution");
    layouts.push_back(l);
    taken.insert(l.grid);
  }
  // The drawn ones on a ramp of fewest moves from a few to well past the hardest hand-made one.
  const int drawn = std::max(0, options.count - static_cast<int>(layouts.size()));
  constexpr int kFewest = 3, kMost = 36;
  for (int i = 0; i < drawn; ++i) {
    const int wanted = kFewest + (kMost - kFewest) * i / std::max(1, drawn - 1);
    Layout l = Climb(random, wanted, taken);
    std::fprintf(stderr, "slider %d of %d: %d moves (wanted %d)\n", i + 1, drawn, l.moves, wanted);
    l.name = kNames[static_cast<size_t>(i) % std::size(kNames)];
    taken.insert(l.grid);
    layouts.push_back(l);
  }
  // Easiest first by fewest moves, then cell steps; "First Slide" opens, as it teaches the game.
  std::stable_sort(layouts.begin() + 1, layouts.end(), [](const Layout& a, const Layout& b) {
    return a.moves != b.moves ? a.moves < b.moves : a.steps < b.steps;
  });
  std::vector<GeneratedLevel> levels;
  for (size_t i = 0; i < layouts.size(); ++i) {
    GeneratedLevel level;
    level.file = LevelFileName(i, layouts[i].name);
    level.figure = layouts[i].moves;
    level.json["name"] = layouts[i].name;
    level.json["main"] = "S";
    level.json["grid"] = layouts[i].grid;
    levels.push_back(std::move(level));
  }
  return levels;
}

}  // namespace tb::levelgen
