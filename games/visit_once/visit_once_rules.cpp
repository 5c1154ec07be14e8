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
  return FinishPathInSlices(graph, walked).RunToEnd();
}

Resumable<std::vector<int>> FinishPathInSlices(Graph graph, std::vector<int> walk) {
  // Depth first as Walk goes, with its stack kept here so the search can pause: per step of the
  // walk beyond what was walked, the next neighbour to try and whether any was taken.
  if (walk.empty() || !Valid(graph, walk.front()))
    co_return std::vector<int>{};
  std::vector<bool> visited(static_cast<size_t>(graph.Size()), false);
  for (int n : walk) {
    if (!Valid(graph, n) || visited[static_cast<size_t>(n)])
      co_return std::vector<int>{};
    visited[static_cast<size_t>(n)] = true;
  }
  std::vector<size_t> tried(1, 0);
  std::vector<char> moved(1, 0);
  while (!tried.empty()) {
    co_await PauseIfDue{256};
    const std::vector<int>& around = graph.neighbours[static_cast<size_t>(walk.back())];
    size_t& i = tried.back();
    while (i < around.size() &&
           (!Valid(graph, around[i]) || visited[static_cast<size_t>(around[i])]))
      ++i;
    if (i < around.size()) {
      const int next = around[i++];
      moved.back() = 1;
      visited[static_cast<size_t>(next)] = true;
      walk.push_back(next);
      tried.push_back(0);
      moved.push_back(0);
      continue;
    }
    if (!moved.back() && static_cast<int>(walk.size()) == graph.Size())
      co_return walk;
    tried.pop_back();
    moved.pop_back();
    if (tried.empty())
      break;  // back at the walk as it was given: nothing finishes it
    visited[static_cast<size_t>(walk.back())] = false;
    walk.pop_back();
  }
  co_return std::vector<int>{};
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
