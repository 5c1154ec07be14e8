// The slider's solver: a breadth-first search over one-cell steps for the fewest steps, and one
// over whole moves (a block flooded over every place it can slide to) for the fewest moves.
// Arrangements are packed six bits a block into two 64-bit words and kept in a small open-address
// table, so the searches stay quick in debug and sanitizer builds too.
#include "games/slider/slider_solver.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace tb {

namespace {

constexpr int kBitsPerBlock = 6;  // a cell index below 64
constexpr int kBlocksPerWord = 10;
constexpr int kMaxCells = kSliderMaxCells;

struct Key {
  uint64_t lo = 0, hi = 0;
  bool operator==(const Key&) const = default;
};

using Cells = std::array<uint8_t, kSliderMaxBlocks>;  // each block's bottom-left cell, y * w + x
using Grid = SliderGrid;  // the rule of where a block may stand, shared with the game

// Arrangements met so far, numbered in the order they are found: an open-address table of keys.
class ArrangementTable {
 public:
  ArrangementTable() : slots_(1024, -1) {}

  // The arrangement's number; `added` tells whether it is new.
  int Id(const Key& key, bool* added) {
    if ((keys_.size() + 1) * 2 > slots_.size())
      Grow();
    size_t i = Slot(key);
    while (slots_[i] >= 0) {
      if (keys_[static_cast<size_t>(slots_[i])] == key) {
        *added = false;
        return slots_[i];
      }
      i = (i + 1) & (slots_.size() - 1);
    }
    slots_[i] = static_cast<int>(keys_.size());
    keys_.push_back(key);
    *added = true;
    return slots_[i];
  }
  const Key& KeyOf(int id) const { return keys_[static_cast<size_t>(id)]; }
  size_t Size() const { return keys_.size(); }

 private:
  size_t Slot(const Key& k) const {
    uint64_t h = k.lo * 0x9E3779B97F4A7C15ull ^ (k.hi + 0x632BE59BD9B4E019ull);
    h ^= h >> 31;
    h *= 0xBF58476D1CE4E5B9ull;
    h ^= h >> 29;
    return static_cast<size_t>(h) & (slots_.size() - 1);
  }
  void Grow() {
    slots_.assign(slots_.size() * 2, -1);
    for (size_t id = 0; id < keys_.size(); ++id) {
      size_t i = Slot(keys_[id]);
      while (slots_[i] >= 0)
        i = (i + 1) & (slots_.size() - 1);
      slots_[i] = static_cast<int>(id);
    }
  }

  std::vector<int> slots_;
  std::vector<Key> keys_;
};

// The board as the searches use it: shapes, walls, packing and stepping over plain arrays.
class Search {
 public:
  explicit Search(const SliderBoard& board)
      : w_(board.width),
        n_(static_cast<int>(board.blocks.size())),
        walls_(SliderGrid::Walls(board)) {
    for (int b = 0; b < n_; ++b) {
      widths_[static_cast<size_t>(b)] = board.blocks[static_cast<size_t>(b)].width;
      heights_[static_cast<size_t>(b)] = board.blocks[static_cast<size_t>(b)].height;
    }
    main_ = board.mainBlock;
    target_ = Cell(board.target);
    // Blocks of the same shape, other than the main block, are interchangeable: their cells are
    // sorted in the key, so swapping two of them gives the same arrangement.
    for (int b = 0; b < n_; ++b) {
      group_[static_cast<size_t>(b)] = b;
      if (b == main_)
        continue;
      for (int o = 0; o < b; ++o)
        if (o != main_ && widths_[static_cast<size_t>(o)] == widths_[static_cast<size_t>(b)] &&
            heights_[static_cast<size_t>(o)] == heights_[static_cast<size_t>(b)]) {
          group_[static_cast<size_t>(b)] = group_[static_cast<size_t>(o)];
          break;
        }
    }
  }

  int Blocks() const { return n_; }
  uint8_t Cell(SliderCell c) const { return static_cast<uint8_t>(c.y * w_ + c.x); }
  bool Solved(const Cells& cells) const { return cells[static_cast<size_t>(main_)] == target_; }

  Key Encode(Cells cells) const {
    // Within each group, sort the members' cells (insertion sort: groups are tiny).
    for (int b = 0; b < n_; ++b) {
      const int g = group_[static_cast<size_t>(b)];
      for (int o = b + 1; o < n_; ++o)
        if (group_[static_cast<size_t>(o)] == g &&
            cells[static_cast<size_t>(o)] < cells[static_cast<size_t>(b)])
          std::swap(cells[static_cast<size_t>(o)], cells[static_cast<size_t>(b)]);
    }
    Key key;
    for (int i = 0; i < n_; ++i) {
      const uint64_t bits = uint64_t{cells[static_cast<size_t>(i)]}
                            << (kBitsPerBlock * (i % kBlocksPerWord));
      (i < kBlocksPerWord ? key.lo : key.hi) |= bits;
    }
    return key;
  }

  void Decode(const Key& key, Cells& cells) const {
    for (int i = 0; i < n_; ++i) {
      const uint64_t word = i < kBlocksPerWord ? key.lo : key.hi;
      cells[static_cast<size_t>(i)] =
          static_cast<uint8_t>((word >> (kBitsPerBlock * (i % kBlocksPerWord))) & 63u);
    }
  }

  // Walls and every block, each block's cells marked with its index + 1.
  void Occupy(const Cells& cells, Grid& grid) const {
    grid = walls_;
    for (int b = 0; b < n_; ++b)
      grid.Put(b, {cells[static_cast<size_t>(b)] % w_, cells[static_cast<size_t>(b)] / w_},
               widths_[static_cast<size_t>(b)], heights_[static_cast<size_t>(b)]);
  }

  // The cell one step towards `side`, when block b can take that step from `from`; else -1.
  int StepTo(const Grid& grid, int b, uint8_t from, SliderSide side) const {
    const SliderCell to = SliderStepped({from % w_, from / w_}, side);
    return grid.Fits(b, to, widths_[static_cast<size_t>(b)], heights_[static_cast<size_t>(b)])
               ? to.y * w_ + to.x
               : -1;
  }

  // Every cell block b can slide to from where it stands, nearest first, with the way there.
  struct Flood {
    std::array<uint8_t, kMaxCells> prev{};
    std::array<SliderSide, kMaxCells> side{};
    std::array<uint8_t, kMaxCells> order{};
    int count = 0;  // cells in `order`, the start first
  };
  void FloodFrom(const Grid& grid, int b, uint8_t start, Flood& f) const {
    constexpr uint8_t kUnseen = 255;
    f.prev.fill(kUnseen);
    f.prev[start] = start;
    f.order[0] = start;
    f.count = 1;
    for (int head = 0; head < f.count; ++head) {
      const uint8_t at = f.order[static_cast<size_t>(head)];
      for (int s = 0; s < kSliderSideCount; ++s) {
        const int to = StepTo(grid, b, at, static_cast<SliderSide>(s));
        if (to < 0 || f.prev[static_cast<size_t>(to)] != kUnseen)
          continue;
        f.prev[static_cast<size_t>(to)] = at;
        f.side[static_cast<size_t>(to)] = static_cast<SliderSide>(s);
        f.order[static_cast<size_t>(f.count++)] = static_cast<uint8_t>(to);
      }
    }
  }
  static std::vector<SliderSide> PathTo(const Flood& f, uint8_t to) {
    std::vector<SliderSide> path;
    for (uint8_t c = to; c != f.order[0]; c = f.prev[c])
      path.push_back(f.side[c]);
    std::reverse(path.begin(), path.end());
    return path;
  }

 private:
  int w_, n_;
  int main_ = 0;
  uint8_t target_ = 0;
  Grid walls_;
  std::array<int, kSliderMaxBlocks> widths_{}, heights_{}, group_{};
};

// Fewest one-cell steps, breadth first; -1 when the exit cannot be reached. The table's numbering
// is the queue: arrangements are numbered in the order they are reached.
Resumable<int> FewestSteps(const Search& search, const Cells& from, size_t limit, size_t* reached,
                           bool* gaveUp) {
  ArrangementTable table;
  std::vector<int> dist;
  bool added = false;
  table.Id(search.Encode(from), &added);
  dist.push_back(0);
  Cells cells{}, next{};
  Grid grid{};
  for (size_t head = 0; head < table.Size(); ++head) {
    co_await PauseIfDue{256};
    search.Decode(table.KeyOf(static_cast<int>(head)), cells);
    if (search.Solved(cells)) {
      *reached = table.Size();
      co_return dist[head];
    }
    search.Occupy(cells, grid);
    for (int b = 0; b < search.Blocks(); ++b)
      for (int s = 0; s < kSliderSideCount; ++s) {
        const int to =
            search.StepTo(grid, b, cells[static_cast<size_t>(b)], static_cast<SliderSide>(s));
        if (to < 0)
          continue;
        next = cells;
        next[static_cast<size_t>(b)] = static_cast<uint8_t>(to);
        table.Id(search.Encode(next), &added);
        if (!added)
          continue;
        dist.push_back(dist[head] + 1);
        if (table.Size() > limit) {
          *reached = table.Size();
          *gaveUp = true;
          co_return -1;
        }
      }
  }
  *reached = table.Size();
  co_return -1;
}

// Fewest moves, breadth first over whole moves: from each arrangement every block in turn is
// flooded over the places it can slide to with the others standing still; each place is one
// move away. The plan replays on the real blocks: blocks of one shape were interchangeable, so
// each move names its block by the cell it starts from, and its slide is found again by a flood.
Resumable<bool> FewestMoves(const Search& search, const Cells& from, const SliderPositions& start,
                            size_t limit, SliderSolution& out) {
  ArrangementTable table;
  std::vector<int> parent;        // by arrangement: the one its first move came from
  std::vector<uint8_t> moveFrom;  // the moved block's cell before that move
  std::vector<uint8_t> moveTo;    // and after it
  bool added = false;
  table.Id(search.Encode(from), &added);
  parent.push_back(-1);
  moveFrom.push_back(0);
  moveTo.push_back(0);
  Cells cells{}, next{};
  Grid grid{};
  Search::Flood flood;
  for (size_t head = 0; head < table.Size(); ++head) {
    co_await PauseIfDue{64};
    search.Decode(table.KeyOf(static_cast<int>(head)), cells);
    if (search.Solved(cells)) {
      std::vector<size_t> chain;
      for (int n = static_cast<int>(head); parent[static_cast<size_t>(n)] >= 0;
           n = parent[static_cast<size_t>(n)])
        chain.push_back(static_cast<size_t>(n));
      std::reverse(chain.begin(), chain.end());
      Cells real{};
      for (size_t b = 0; b < start.size(); ++b)
        real[b] = search.Cell(start[b]);
      for (size_t n : chain) {
        int block = -1;
        for (int b = 0; b < search.Blocks(); ++b)
          if (real[static_cast<size_t>(b)] == moveFrom[n])
            block = b;
        if (block < 0)
          co_return false;  // cannot happen: every move starts from a block's cell
        search.Occupy(real, grid);
        search.FloodFrom(grid, block, moveFrom[n], flood);
        out.plan.push_back({block, Search::PathTo(flood, moveTo[n])});
        real[static_cast<size_t>(block)] = moveTo[n];
      }
      out.fewestMoves = static_cast<int>(out.plan.size());
      co_return true;
    }
    search.Occupy(cells, grid);
    for (int b = 0; b < search.Blocks(); ++b) {
      search.FloodFrom(grid, b, cells[static_cast<size_t>(b)], flood);
      for (int k = 1; k < flood.count; ++k) {
        next = cells;
        next[static_cast<size_t>(b)] = flood.order[static_cast<size_t>(k)];
        table.Id(search.Encode(next), &added);
        if (!added)
          continue;
        parent.push_back(static_cast<int>(head));
        moveFrom.push_back(cells[static_cast<size_t>(b)]);
        moveTo.push_back(flood.order[static_cast<size_t>(k)]);
        if (table.Size() > limit)
          co_return false;
      }
    }
  }
  co_return false;
}

}  // namespace

SliderSolution SolveSlider(const SliderBoard& board, const SliderPositions& from, size_t limit) {
  return SolveSliderInSlices(board, from, limit).RunToEnd();
}

Resumable<SliderSolution> SolveSliderInSlices(SliderBoard board, SliderPositions from, size_t limit,
                                              bool planOnly) {
  SliderSolution out;
  if (board.width <= 0 || board.height <= 0 || board.width * board.height >= kMaxCells ||
      board.blocks.size() > static_cast<size_t>(kSliderMaxBlocks) ||
      board.walls.size() != static_cast<size_t>(board.width * board.height) ||
      from.size() != board.blocks.size() || board.mainBlock < 0 ||
      board.mainBlock >= static_cast<int>(board.blocks.size())) {
    out.problem = "the board is not one the solver can search";
    co_return out;
  }
  const Search search(board);
  Cells cells{};
  for (size_t b = 0; b < from.size(); ++b)
    cells[b] = search.Cell(from[b]);
  bool gaveUp = false;
  if (!planOnly)
    out.fewestSteps = co_await FewestSteps(search, cells, limit, &out.arrangements, &gaveUp);
  if (!planOnly && out.fewestSteps < 0) {
    out.problem =
        gaveUp ? "the search gave up after " + std::to_string(out.arrangements) + " arrangements"
               : "the main block never reaches the exit (" + std::to_string(out.arrangements) +
                     " arrangements reachable)";
    co_return out;
  }
  if (!co_await FewestMoves(search, cells, from, limit, out)) {
    out.problem = "the move search gave up";
    co_return out;
  }
  out.solvable = true;
  co_return out;
}

}  // namespace tb
