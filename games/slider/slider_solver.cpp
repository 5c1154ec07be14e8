// The slider's solver: a breadth-first search for the fewest cell steps, then a cheapest-first
// search over (arrangement, last block moved) for the fewest moves.
#include "games/slider/slider_solver.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <queue>
#include <unordered_map>

namespace tb {

namespace {

constexpr unsigned char kNoCell = 255;

// Arrangements are keyed by one byte per block (its bottom-left cell). Blocks of the same shape,
// other than the main block, are interchangeable: their bytes are sorted, so swapping two of them
// gives the same key.
class Arrangements {
 public:
  explicit Arrangements(const SliderBoard& board) : board_(board) {
    const size_t n = board.blocks.size();
    for (size_t i = 0; i < n; ++i) {
      std::vector<size_t>* found = nullptr;
      if (static_cast<int>(i) != board.mainBlock)
        for (auto& g : groups_) {
          const SliderBlock& first = board.blocks[g.front()];
          if (static_cast<int>(g.front()) != board.mainBlock &&
              first.width == board.blocks[i].width && first.height == board.blocks[i].height)
            found = &g;
        }
      if (found)
        found->push_back(i);
      else
        groups_.push_back({i});
    }
  }

  std::string Key(const SliderPositions& at) const {
    std::string key(at.size(), '\0');
    for (size_t i = 0; i < at.size(); ++i)
      key[i] = static_cast<char>(Cell(at[i]));
    for (const auto& g : groups_) {
      if (g.size() < 2)
        continue;
      std::vector<unsigned char> bytes;
      for (size_t i : g)
        bytes.push_back(static_cast<unsigned char>(key[i]));
      std::sort(bytes.begin(), bytes.end());
      for (size_t k = 0; k < g.size(); ++k)
        key[g[k]] = static_cast<char>(bytes[k]);
    }
    return key;
  }

  SliderPositions Decode(const std::string& key) const {
    SliderPositions at(key.size());
    for (size_t i = 0; i < key.size(); ++i) {
      const int c = static_cast<unsigned char>(key[i]);
      at[i] = {c % board_.width, c / board_.width};
    }
    return at;
  }

  unsigned char Cell(SliderCell c) const {
    return static_cast<unsigned char>(c.y * board_.width + c.x);
  }

 private:
  const SliderBoard& board_;
  std::vector<std::vector<size_t>> groups_;
};

struct Step {
  int block;
  SliderSide side;
};

// Every one-cell step possible in an arrangement.
std::vector<Step> Steps(const SliderBoard& board, const SliderPositions& at) {
  std::vector<Step> out;
  for (int b = 0; b < static_cast<int>(at.size()); ++b)
    for (int s = 0; s < kSliderSideCount; ++s)
      if (SliderCanStep(board, at, b, static_cast<SliderSide>(s)))
        out.push_back({b, static_cast<SliderSide>(s)});
  return out;
}

// Fewest one-cell steps, breadth first; -1 when the exit cannot be reached.
int FewestSteps(const SliderBoard& board, const Arrangements& arr, const SliderPositions& from,
                size_t* reached, bool* gaveUp) {
  std::unordered_map<std::string, int> dist;
  std::deque<std::string> queue;
  const std::string start = arr.Key(from);
  dist[start] = 0;
  queue.push_back(start);
  while (!queue.empty()) {
    const std::string key = queue.front();
    queue.pop_front();
    const int d = dist[key];
    SliderPositions at = arr.Decode(key);
    if (SliderSolved(board, at)) {
      *reached = dist.size();
      return d;
    }
    for (const Step& s : Steps(board, at)) {
      SliderPositions next = at;
      next[static_cast<size_t>(s.block)] =
          SliderStepped(next[static_cast<size_t>(s.block)], s.side);
      std::string k = arr.Key(next);
      if (dist.emplace(k, d + 1).second) {
        if (dist.size() > kSliderMaxArrangements) {
          *reached = dist.size();
          *gaveUp = true;
          return -1;
        }
        queue.push_back(std::move(k));
      }
    }
  }
  *reached = dist.size();
  return -1;
}

// Cheapest first over (arrangement, cell of the block moved last): a step of that same block
// continues its move, any other step starts a new one. Cost orders moves first, then steps.
constexpr int64_t kMoveCost = int64_t{1} << 32;

struct Node {
  std::string key;  // arrangement key + one byte for the last moved block's cell
  int64_t cost = 0;
  int parent = -1;
  unsigned char fromCell = kNoCell;  // the step into this node: which block (by cell) moved
  SliderSide side = SliderSide::Top;
  bool newMove = false;
  bool closed = false;  // its cheapest cost is known
};

bool FewestMoves(const SliderBoard& board, const Arrangements& arr, const SliderPositions& from,
                 SliderSolution& out) {
  std::vector<Node> nodes;
  std::unordered_map<std::string, int> index;
  using Entry = std::pair<int64_t, int>;
  std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> open;
  Node first;
  first.key = arr.Key(from) + static_cast<char>(kNoCell);
  index[first.key] = 0;
  nodes.push_back(first);
  open.push({0, 0});
  while (!open.empty()) {
    const auto [cost, id] = open.top();
    open.pop();
    if (nodes[static_cast<size_t>(id)].closed || nodes[static_cast<size_t>(id)].cost < cost)
      continue;
    nodes[static_cast<size_t>(id)].closed = true;
    const std::string key = nodes[static_cast<size_t>(id)].key;
    const std::string arrangement = key.substr(0, key.size() - 1);
    const unsigned char last = static_cast<unsigned char>(key.back());
    const SliderPositions at = arr.Decode(arrangement);
    if (SliderSolved(board, at)) {
      // Walk back to the start, then replay on the real blocks: blocks of one shape were
      // interchangeable, so each step names its block by the cell it stands on.
      std::vector<const Node*> path;
      for (int n = id; nodes[static_cast<size_t>(n)].parent >= 0;
           n = nodes[static_cast<size_t>(n)].parent)
        path.push_back(&nodes[static_cast<size_t>(n)]);
      std::reverse(path.begin(), path.end());
      SliderPositions real = from;
      for (const Node* n : path) {
        int block = -1;
        for (size_t b = 0; b < real.size(); ++b)
          if (arr.Cell(real[b]) == n->fromCell)
            block = static_cast<int>(b);
        if (block < 0)
          return false;  // cannot happen: every step starts from a block's cell
        if (n->newMove || out.plan.empty())
          out.plan.push_back({block, {}});
        out.plan.back().steps.push_back(n->side);
        real[static_cast<size_t>(block)] = SliderStepped(real[static_cast<size_t>(block)], n->side);
      }
      out.fewestMoves = static_cast<int>(out.plan.size());
      return true;
    }
    for (const Step& s : Steps(board, at)) {
      const unsigned char fromCell = arr.Cell(at[static_cast<size_t>(s.block)]);
      SliderPositions next = at;
      next[static_cast<size_t>(s.block)] =
          SliderStepped(next[static_cast<size_t>(s.block)], s.side);
      const bool newMove = fromCell != last;
      const int64_t c = cost + 1 + (newMove ? kMoveCost : 0);
      std::string k =
          arr.Key(next) + static_cast<char>(arr.Cell(next[static_cast<size_t>(s.block)]));
      auto [it, added] = index.emplace(k, static_cast<int>(nodes.size()));
      if (added) {
        if (nodes.size() > 8 * kSliderMaxArrangements)
          return false;
        Node n;
        n.key = std::move(k);
        nodes.push_back(std::move(n));
      } else if (nodes[static_cast<size_t>(it->second)].closed ||
                 nodes[static_cast<size_t>(it->second)].cost <= c) {
        continue;
      }
      Node& n = nodes[static_cast<size_t>(it->second)];
      n.cost = c;
      n.parent = id;
      n.fromCell = fromCell;
      n.side = s.side;
      n.newMove = newMove;
      open.push({c, it->second});
    }
  }
  return false;
}

}  // namespace

SliderSolution SolveSlider(const SliderBoard& board, const SliderPositions& from) {
  SliderSolution out;
  if (board.width <= 0 || board.height <= 0 || board.width * board.height > 255 ||
      from.size() != board.blocks.size() || board.mainBlock < 0 ||
      board.mainBlock >= static_cast<int>(board.blocks.size())) {
    out.problem = "the board is not one the solver can search";
    return out;
  }
  const Arrangements arr(board);
  bool gaveUp = false;
  out.fewestSteps = FewestSteps(board, arr, from, &out.arrangements, &gaveUp);
  if (out.fewestSteps < 0) {
    out.problem =
        gaveUp ? "the search gave up after " + std::to_string(out.arrangements) + " arrangements"
               : "the main block never reaches the exit (" + std::to_string(out.arrangements) +
                     " arrangements reachable)";
    return out;
  }
  if (!FewestMoves(board, arr, from, out)) {
    out.problem = "the move search gave up";
    return out;
  }
  out.solvable = true;
  return out;
}

}  // namespace tb
