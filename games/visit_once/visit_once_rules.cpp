// Walks over a visit-once graph: depth first, every unvisited neighbour in authored order.
#include "games/visit_once/visit_once_rules.h"

#include <functional>

namespace tb::visitonce {

namespace {

bool Valid(const Graph& graph, int node) {
  return node >= 0 && node < graph.Size();
}

// Calls `atEnd(walk, full)` for every maximal walk extending `walk`; stops when it returns true.
bool Walk(const Graph& graph, std::vector<int>& walk, std::vector<bool>& visited,
          const std::function<bool(const std::vector<int>&, bool)>& atEnd) {
  // Stays false when no neighbour can be entered, which is what makes `walk` maximal.
  bool moved = false;
  for (int next : graph.neighbours[static_cast<size_t>(walk.back())]) {
    if (!Valid(graph, next) || visited[static_cast<size_t>(next)])
      continue;
    moved = true;
    visited[static_cast<size_t>(next)] = true;
    walk.push_back(next);
    const bool stop = Walk(graph, walk, visited, atEnd);
    // Both the walk and the mark are undone before `stop` is looked at, so they are restored on
    // either way out. A callback that wants to keep the walk must copy it.
    walk.pop_back();
    visited[static_cast<size_t>(next)] = false;
    if (stop)
      return true;
  }
  if (moved)
    return false;
  return atEnd(walk, static_cast<int>(walk.size()) == graph.Size());
}

bool WalkFrom(const Graph& graph, std::vector<int> walk,
              const std::function<bool(const std::vector<int>&, bool)>& atEnd) {
  // Walk reads walk.back(), so an empty walk must not reach it.
  if (walk.empty() || !Valid(graph, walk.front()))
    return false;
  std::vector<bool> visited(static_cast<size_t>(graph.Size()), false);
  for (int n : walk) {
    // An invalid or repeated node ends the search before `atEnd` is called, which leaves the
    // callers with their empty result.
    if (!Valid(graph, n) || visited[static_cast<size_t>(n)])
      return false;
    visited[static_cast<size_t>(n)] = true;
  }
  return Walk(graph, walk, visited, atEnd);
}

}  // namespace

std::vector<int> FinishPath(const Graph& graph, const std::vector<int>& walked) {
  std::vector<int> found;
  // Returning `full` passes over dead ends and stops at the first complete walk.
  WalkFrom(graph, walked, [&](const std::vector<int>& walk, bool full) {
    if (full)
      found = walk;
    return full;
  });
  return found;
}

std::vector<int> FindFullPath(const Graph& graph) {
  return FinishPath(graph, {graph.start});
}

WalkCount CountWalks(const Graph& graph) {
  WalkCount count;
  // Returning false keeps the search going through every walk. With joins 0-1 and 1-2 and start 1,
  // the walks are 1,0 and 1,2; both hold two of three nodes, giving deadEnds 2 and fullPaths 0.
  WalkFrom(graph, {graph.start}, [&](const std::vector<int>&, bool full) {
    ++(full ? count.fullPaths : count.deadEnds);
    return false;
  });
  return count;
}

std::vector<int> FindDeadEnd(const Graph& graph) {
  std::vector<int> found;
  WalkFrom(graph, {graph.start}, [&](const std::vector<int>& walk, bool full) {
    if (!full)
      found = walk;
    return !full;
  });
  return found;
}

}  // namespace tb::visitonce
