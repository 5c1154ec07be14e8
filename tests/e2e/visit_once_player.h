// Plays the visit-once game in the running app the way a player who reads the board would: takes
// the nodes, their lines and the walk so far from the dump, works out a way through every node
// and taps the nodes on screen. Shared by the end-to-end tests.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "games/visit_once/visit_once_rules.h"
#include "tests/e2e/automation_client.h"
#include "tests/e2e/game_flow.h"

namespace tb::e2e {

struct VisitOnceBoard {
  std::string root;  // the template's object
  std::string layout;
  std::vector<std::string> ids;    // node names, in dump order
  std::vector<std::string> paths;  // their object paths
  std::vector<bool> visited;
  visitonce::Graph graph;
  std::vector<int> walk;  // the start, then the visited nodes in order
  int counter = 0;
  bool won = false;
};

// The template being played: each start takes the next band of layouts.
inline std::string VisitOnceRoot(const nlohmann::json& dump) {
  const std::string name = CurrentGameName(dump);
  return name.rfind("VisitOnceGame", 0) == 0 ? name : "VisitOnceGame";
}

inline const nlohmann::json* VisitOnceState(const nlohmann::json& dump) {
  const nlohmann::json* root = FindObject(dump, VisitOnceRoot(dump));
  return root ? FindComponent(*root, "VisitOnceController") : nullptr;
}

// The shown layout as the dump tells it.
inline VisitOnceBoard ReadVisitOnceBoard(const nlohmann::json& dump) {
  VisitOnceBoard board;
  const nlohmann::json* state = VisitOnceState(dump);
  if (!state) {
    ADD_FAILURE() << "no visit-once game in the dump";
    return board;
  }
  board.layout = (*state)["layout"].get<std::string>();
  board.counter = (*state)["counter"].get<int>();
  board.won = (*state)["won"].get<bool>();
  board.root = VisitOnceRoot(dump);
  const std::string prefix = board.root + "/Board/" + board.layout + "/";
  std::vector<const nlohmann::json*> items;
  for (const nlohmann::json* o : FindAll(dump, prefix)) {
    const nlohmann::json* item = FindComponent(*o, "VisitOnceItem");
    if (!item || !o->value("activeInHierarchy", false))
      continue;
    board.ids.push_back((*o)["name"].get<std::string>());
    board.paths.push_back((*o)["path"].get<std::string>());
    board.visited.push_back((*item)["IsClicked"].get<bool>());
    items.push_back(item);
  }
  std::map<std::string, int> index;
  for (size_t i = 0; i < board.ids.size(); ++i)
    index[board.ids[i]] = static_cast<int>(i);
  for (const nlohmann::json* item : items) {
    std::vector<int> joined;
    for (const auto& n : (*item)["Neightbours"])
      joined.push_back(index.count(n.get<std::string>()) ? index[n.get<std::string>()] : -1);
    board.graph.neighbours.push_back(std::move(joined));
  }
  const std::string start = (*state)["start"].get<std::string>();
  board.graph.start = index.count(start) ? index[start] : -1;
  board.walk.push_back(board.graph.start);
  for (const auto& n : (*state)["graphList"])
    board.walk.push_back(index.count(n.get<std::string>()) ? index[n.get<std::string>()] : -1);
  return board;
}

// A real tap on a node, at the centre of its rectangle.
inline void TapVisitOnceNode(AutomationClient& app, const nlohmann::json& dump,
                             const std::string& path) {
  const nlohmann::json* node = FindObject(dump, path);
  ASSERT_NE(node, nullptr) << path;
  const auto [x, y] = ScreenCentre(*node);
  app.Must("tap " + std::to_string(x) + " " + std::to_string(y));
}

// The taps that finish the walk shown in `dump`, as node indices of `board`; empty when the walk
// cannot be finished.
inline std::vector<int> VisitOnceWay(const VisitOnceBoard& board) {
  const std::vector<int> way = visitonce::FinishPath(board.graph, board.walk);
  EXPECT_FALSE(way.empty()) << board.layout << " cannot be finished from here";
  if (way.empty())
    return {};
  return std::vector<int>(way.begin() + static_cast<long>(board.walk.size()), way.end());
}

// From a running visit-once game to its win: one look at the board, then real taps.
inline void WinVisitOnce(AutomationClient& app) {
  app.Must("frames 2");
  const nlohmann::json d = app.Dump();
  const VisitOnceBoard board = ReadVisitOnceBoard(d);
  for (int node : VisitOnceWay(board))
    TapVisitOnceNode(app, d, board.paths[static_cast<size_t>(node)]);
  app.Must("expect WinCanvas active true");
}

}  // namespace tb::e2e
