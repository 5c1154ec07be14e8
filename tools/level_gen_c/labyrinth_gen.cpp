// Labyrinth mazes: the three hand-made ones, then drawn ones: a maze carved on odd cells by a
// random walk that backs up at dead ends, a few extra walls knocked through so not every way is
// one corridor, the ball's start in a corner room and the exit at the room farthest from it.
// Each is proven with the checker's solver (the game's own physics from the level start): the
// exit is reached, not before a turn, the ball never leaves the maze and no resting place it can
// reach is a trap. Graded, as the checker grades them, by the fewest changes of direction; the
// mazes grow from 7 to kMostRows rows as they get harder.
#include <algorithm>
#include <cstdio>
#include <deque>
#include <set>
#include <stdexcept>

#include "content/labyrinth/maze_loader.h"
#include "engine/core/data_asset.h"
#include "engine/core/random.h"
#include "games/labyrinth/maze_solver.h"
#include "tools/level_gen_c/level_gen.h"

namespace tb::levelgen {

namespace {

// Rows of the largest drawn maze: the ball and the flag stay big enough to see on a phone.
constexpr int kMostRows = 11;

struct Maze {
  std::string title;
  std::vector<std::string> rows;
  int changes = 0, turns = 0;
};

const Maze kHandMade[] = {
    {"First Steps",
     {"#########", "#S#.....#", "#.#.###.#", "#.#...#.#", "#.###.#.#", "#.....#.#", "#######.#",
      "#E......#", "#########"}},
    {"Zigzag",
     {"###########", "#S........#", "#########.#", "#.........#", "#.#########", "#.........#",
      "#########.#", "#.........#", "#.#########", "#........E#", "###########"}},
    {"Dead Ends",
     {"#############", "#S....#.....#", "#####.#.###.#", "#...#...#...#", "#.#.#####.###",
      "#.#.......###", "#.#######.#.#", "#...#...#...#", "###.#.#.###.#", "#...#.#.....#",
      "#.###.#####.#", "#E....#.....#", "#############"}},
};

const char* const kTitles[] = {
    "Side Street", "Corner Shop",  "Hairpin",     "Switchbacks", "Cloister",    "Old Town",
    "Catacomb",    "Spiral Walk",  "Hedge Maze",  "Rabbit Run",  "Ant Farm",    "Quarry",
    "Mine Shaft",  "Sewers",       "Back Roads",  "Boxwood",     "Long Hall",   "Crypt",
    "Warren",      "Stone Garden", "Foxholes",    "Cellars",     "Minotaur",    "Far Corner",
    "Knot Garden", "Dungeon",      "Lost Valley", "Night Walk",  "Great Hedge", "The Heart"};

// A maze of `size` rows (odd) carved from a random corner room.
std::vector<std::string> Carve(Random& random, int size, int openings) {
  std::vector<std::string> rows(static_cast<size_t>(size),
                                std::string(static_cast<size_t>(size), '#'));
  const int rooms = (size - 1) / 2;
  auto cell = [&](int rx, int ry) -> char& {
    return rows[static_cast<size_t>(2 * ry + 1)][static_cast<size_t>(2 * rx + 1)];
  };
  std::vector<std::pair<int, int>> stack{{0, 0}};
  cell(0, 0) = '.';
  const int dx[] = {1, -1, 0, 0}, dy[] = {0, 0, 1, -1};
  while (!stack.empty()) {
    const auto [x, y] = stack.back();
    std::vector<int> ways;
    for (int d = 0; d < 4; ++d) {
      const int nx = x + dx[d], ny = y + dy[d];
      if (nx >= 0 && ny >= 0 && nx < rooms && ny < rooms && cell(nx, ny) == '#')
        ways.push_back(d);
    }
    if (ways.empty()) {
      stack.pop_back();
      continue;
    }
    const int d = ways[static_cast<size_t>(random.Range(0, static_cast<int>(ways.size())))];
    rows[static_cast<size_t>(2 * y + 1 + dy[d])][static_cast<size_t>(2 * x + 1 + dx[d])] = '.';
    cell(x + dx[d], y + dy[d]) = '.';
    stack.push_back({x + dx[d], y + dy[d]});
  }
  // A few walls between rooms knocked through: loops, so a wrong turn can be undone more ways.
  for (int k = 0, tries = 0; k < openings && tries < 200; ++tries) {
    const int x = random.Range(1, size - 1), y = random.Range(1, size - 1);
    const bool between = (x % 2 == 1) != (y % 2 == 1);
    if (between && rows[static_cast<size_t>(y)][static_cast<size_t>(x)] == '#') {
      rows[static_cast<size_t>(y)][static_cast<size_t>(x)] = '.';
      ++k;
    }
  }
  return rows;
}

// The start in a random corner room, the exit in the room farthest from it along the floor.
void PlaceEnds(Random& random, std::vector<std::string>& rows) {
  const int size = static_cast<int>(rows.size());
  const int corner = random.Range(0, 4);
  const int sx = corner % 2 ? size - 2 : 1, sy = corner / 2 ? size - 2 : 1;
  std::vector<int> dist(static_cast<size_t>(size * size), -1);
  std::deque<std::pair<int, int>> queue{{sx, sy}};
  dist[static_cast<size_t>(sy * size + sx)] = 0;
  std::pair<int, int> far{sx, sy};
  while (!queue.empty()) {
    const auto [x, y] = queue.front();
    queue.pop_front();
    const int here = dist[static_cast<size_t>(y * size + x)];
    if (x % 2 == 1 && y % 2 == 1 && here > dist[static_cast<size_t>(far.second * size + far.first)])
      far = {x, y};
    const int dx[] = {1, -1, 0, 0}, dy[] = {0, 0, 1, -1};
    for (int d = 0; d < 4; ++d) {
      const int nx = x + dx[d], ny = y + dy[d];
      if (rows[static_cast<size_t>(ny)][static_cast<size_t>(nx)] == '#' ||
          dist[static_cast<size_t>(ny * size + nx)] >= 0)
        continue;
      dist[static_cast<size_t>(ny * size + nx)] = here + 1;
      queue.push_back({nx, ny});
    }
  }
  rows[static_cast<size_t>(sy)][static_cast<size_t>(sx)] = 'S';
  rows[static_cast<size_t>(far.second)][static_cast<size_t>(far.first)] = 'E';
}

// The checker's proof and figure; false when the loader refuses the maze or the proof fails.
bool Prove(Maze& m) {
  nlohmann::ordered_json json;
  json["name"] = "LabyrinthGame";
  json["title"] = m.title.empty() ? std::string("drawn") : m.title;
  json["rows"] = m.rows;
  MazeLayout layout;
  try {
    layout = ParseMaze(AssetReader::FromText(json.dump(), "drawn maze"));
  } catch (const std::exception&) {
    return false;
  }
  maze::MazeSolver solver(layout);
  const maze::MazeSolution s = solver.SolveFromStart();
  if (!s.solved || s.moves.empty() || solver.TrapStates() > 0 ||
      solver.WidestReach() > layout.InnerHalfExtent())
    return false;
  m.changes = s.directionChanges;
  m.turns = static_cast<int>(s.moves.size());
  return true;
}

}  // namespace

std::vector<GeneratedLevel> GenerateLabyrinth(const Options& options) {
  Random random(options.seed);
  std::vector<Maze> mazes;
  std::set<std::vector<std::string>> taken;
  for (Maze m : kHandMade) {
    if (!Prove(m))
      throw std::runtime_error("labyrinth: the hand-made maze " + m.title + " is not proven");
    mazes.push_back(m);
    taken.insert(m.rows);
  }
  // The drawn ones: larger mazes as they go, each the candidate nearest a rising figure.
  const int drawn = std::max(0, options.count - static_cast<int>(mazes.size()));
  for (int i = 0; i < drawn; ++i) {
    const int sizeSteps = (kMostRows - 7) / 2 + 1;
    const int size = 7 + 2 * std::min(sizeSteps - 1, i * sizeSteps / std::max(1, drawn));
    const int wanted = 1 + i * 6 / std::max(1, drawn - 1);
    Maze best;
    bool found = false;
    for (int attempt = 0; attempt < 60 && !(found && best.changes >= wanted); ++attempt) {
      Maze m;
      m.rows = Carve(random, size, random.Range(0, size / 3 + 1));
      PlaceEnds(random, m.rows);
      if (taken.count(m.rows) || !Prove(m))
        continue;
      if (!found || std::abs(m.changes - wanted) < std::abs(best.changes - wanted)) {
        best = m;
        found = true;
      }
    }
    if (!found)
      throw std::runtime_error("labyrinth: no proven maze of " + std::to_string(size) + " rows");
    std::fprintf(stderr, "labyrinth %d of %d: %d rows, %d changes (wanted %d)\n", i + 1, drawn,
                 size, best.changes, wanted);
    best.title = kTitles[static_cast<size_t>(i) % std::size(kTitles)];
    taken.insert(best.rows);
    mazes.push_back(best);
  }
  // Easiest first by direction changes, then turns; "First Steps" opens, as it teaches the game.
  std::stable_sort(mazes.begin() + 1, mazes.end(), [](const Maze& a, const Maze& b) {
    return a.changes != b.changes ? a.changes < b.changes : a.turns < b.turns;
  });
  std::vector<GeneratedLevel> levels;
  for (size_t i = 0; i < mazes.size(); ++i) {
    GeneratedLevel level;
    level.file = LevelFileName(i, mazes[i].title);
    level.figure = mazes[i].changes;
    level.json["name"] =
        i == 0 ? std::string("LabyrinthGame") : "LabyrinthGame" + std::to_string(i + 1);
    level.json["title"] = mazes[i].title;
    level.json["rows"] = mazes[i].rows;
    levels.push_back(std::move(level));
  }
  return levels;
}

}  // namespace tb::levelgen
