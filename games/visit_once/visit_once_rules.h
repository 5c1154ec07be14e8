// The visit-once puzzle as plain computation: a graph of nodes with a start, the walks a player
// can tap from it (every tap goes to an unvisited neighbour of the current node) and which of
// them visit every node once.
#pragma once

#include <vector>

#include "engine/core/resumable.h"

namespace tb::visitonce {

struct Graph {
  std::vector<std::vector<int>> neighbours;  // per node, the nodes joined to it
  int start = 0;
  int Size() const { return static_cast<int>(neighbours.size()); }
};

// A walk from the start through every node once (the start first), or empty when there is none.
std::vector<int> FindFullPath(const Graph& graph);
// The same, continuing a walk already made (`walked` starts at the start node); empty when the
// walk cannot be finished.
std::vector<int> FinishPath(const Graph& graph, const std::vector<int>& walked);
// The same walk found the same way, pausing along the way (a hint worked out across frames); it
// keeps its own copies of the graph and the walk.
Resumable<std::vector<int>> FinishPathInSlices(Graph graph, std::vector<int> walked);

struct WalkCount {
  long long fullPaths = 0;  // walks that visit every node: wins
  long long deadEnds = 0;   // walks that end with nodes left over: the player is stuck
};
// Every walk a player can make from the start, counted by how it ends.
WalkCount CountWalks(const Graph& graph);

// A walk from the start that gets stuck before visiting every node, or empty when none does.
std::vector<int> FindDeadEnd(const Graph& graph);

}  // namespace tb::visitonce
