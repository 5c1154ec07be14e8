// Reading and checking the visit-once layouts, and the grid they are drawn on.
#include "content/visit_once/visit_once_layouts.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <set>

#include "engine/core/assets.h"

namespace tb {

namespace {

// Reads a visit-once layout, checks it and works out where its nodes and lines are drawn.
// ParseVisitOnceLayout takes in the nodes first, because neighbours, start and lines refer to them
// by id, then walks from the start to see that every node can be reached. Positions go from grid
// steps to board units with y turned over, then are shifted so the nodes' bounding box is centred.
// VisitOnceGraph turns ids back into indices and relies on the parser having refused unknown ones.
Vec2 RawCentre(Vec2 at) {
  return {at.x * kVisitOnceStepX, -at.y * kVisitOnceStepY};
}

}  // namespace

// Gives -1 for an unknown id. Callers cast the result straight to an index, so look up only ids
// the parser has accepted.
int VisitOnceLayout::IndexOf(const std::string& id) const {
  for (size_t i = 0; i < nodes.size(); ++i)
    if (nodes[i].id == id)
      return static_cast<int>(i);
  return -1;
}

// The box around all nodes is worked out afresh at each call, so moving an outer node shifts the
// rest. Two nodes 2 steps apart in a row come out 1 step either side of the origin. An index out
// of range throws from at().
Vec2 VisitOnceNodeCentre(const VisitOnceLayout& layout, size_t node) {
  float minX = std::numeric_limits<float>::max(), maxX = std::numeric_limits<float>::lowest();
  float minY = minX, maxY = maxX;
  for (const VisitOnceNodeData& n : layout.nodes) {
    const Vec2 p = RawCentre(n.at);
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  const Vec2 p = RawCentre(layout.nodes.at(node).at);
  return p - Vec2{(minX + maxX) / 2, (minY + maxY) / 2};
}

// From (0, 0) to (3, 4) the middle is (1.5, 2), the length 5 and the angle about 53 degrees from
// the x axis.
LinePlacement PlaceLine(Vec2 a, Vec2 b) {
  const Vec2 d = b - a;
  LinePlacement p;
  p.middle = (a + b) * 0.5f;
  p.length = std::sqrt(d.x * d.x + d.y * d.y);
  p.degrees = std::atan2(d.y, d.x) * 180.0f / std::numbers::pi_v<float>;
  return p;
}

VisitOnceLayout ParseVisitOnceLayout(const AssetReader& reader) {
  reader.ExpectObject();
  reader.AllowOnly({"name", "start", "counter", "nodes", "lines"});
  VisitOnceLayout layout;
  layout.source = reader.Source();
  layout.name = reader.String("name");
  if (layout.name.empty())
    reader.FailField("name", "empty layout name");

  // The readers are kept beside layout.nodes under the same index, so a later failure can name the
  // node at fault.
  const std::vector<AssetReader> nodes = reader.Items("nodes");
  if (nodes.size() < 2)
    reader.FailField("nodes", "a layout needs at least two nodes");
  std::set<std::string> ids;
  std::set<std::pair<float, float>> places;
  for (const AssetReader& r : nodes) {
    r.ExpectObject();
    r.AllowOnly({"id", "at", "neighbours"});
    VisitOnceNodeData n;
    n.id = r.String("id");
    // Lines are split at '-', so an id holding one would make them ambiguous.
    if (n.id.empty() || n.id.find('-') != std::string::npos)
      r.FailField("id", "\"" + n.id + "\": an id is not empty and holds no '-'");
    if (!ids.insert(n.id).second)
      r.FailField("id", "\"" + n.id + "\" is used twice in this layout");
    const std::vector<float> at = r.Floats("at");
    if (at.size() != 2)
      r.FailField("at", "must be [x, y]");
    if (at[0] < 0 || at[0] > kVisitOnceColumns - 1 || at[1] < 0 || at[1] > kVisitOnceRows - 1)
      r.FailField("at", "outside the grid (x 0..4, y 0..5)");
    // Compares exact values, so only an identical position counts as taken.
    if (!places.insert({at[0], at[1]}).second)
      r.FailField("at", "another node stands there");
    n.at = {at[0], at[1]};
    n.neighbours = r.Strings("neighbours");
    layout.nodes.push_back(std::move(n));
  }
  // A loop of its own, since a node may name a neighbour listed after it. Links are one-way as
  // written: a naming b does not require b to name a.
  for (size_t i = 0; i < layout.nodes.size(); ++i) {
    std::set<std::string> seen;
    for (const std::string& n : layout.nodes[i].neighbours) {
      if (!ids.count(n))
        nodes[i].FailField("neighbours", "\"" + n + "\" is no node of this layout");
      if (n == layout.nodes[i].id)
        nodes[i].FailField("neighbours", "a node cannot be its own neighbour");
      if (!seen.insert(n).second)
        nodes[i].FailField("neighbours", "\"" + n + "\" is given twice");
    }
  }

  layout.start = reader.String("start");
  if (!ids.count(layout.start))
    reader.FailField("start", "\"" + layout.start + "\" is no node of this layout");
  // The game wins when the moves reach the counter, and a walk visits each node once: any other
  // count is never reached or ends the run early.
  layout.counter = reader.Int("counter");
  const int moves = static_cast<int>(layout.nodes.size()) - 1;
  if (layout.counter != moves)
    reader.FailField("counter", std::to_string(layout.counter) + " but the layout has " +
                                    std::to_string(layout.nodes.size()) +
                                    " nodes, so a walk over every node takes " +
                                    std::to_string(moves) + " moves");
  // Every node must be reachable from the start along neighbours, or no walk visits it.
  std::vector<bool> reached(layout.nodes.size(), false);
  // Nodes still to be looked at, used as a stack. The start was checked above, so its index is not
  // -1 here.
  std::vector<int> open = {layout.IndexOf(layout.start)};
  reached[static_cast<size_t>(open.front())] = true;
  while (!open.empty()) {
    const size_t at = static_cast<size_t>(open.back());
    open.pop_back();
    for (const std::string& n : layout.nodes[at].neighbours) {
      const int next = layout.IndexOf(n);
      if (!reached[static_cast<size_t>(next)]) {
        // Marked when pushed, not when popped, so each node enters the stack at most once and a
        // ring of neighbours still ends.
        reached[static_cast<size_t>(next)] = true;
        open.push_back(next);
      }
    }
  }
  for (size_t i = 0; i < layout.nodes.size(); ++i)
    if (!reached[i])
      nodes[i].FailField("id", "\"" + layout.nodes[i].id +
                                   "\" cannot be reached from the start \"" + layout.start +
                                   "\" along neighbours");

  // Lines are written "a-b": one drawn line between the nodes a and b.
  std::set<std::pair<std::string, std::string>> seenLines;
  for (const std::string& line : reader.Strings("lines")) {
    const size_t dash = line.find('-');
    if (dash == std::string::npos || line.find('-', dash + 1) != std::string::npos)
      reader.FailField("lines", "\"" + line + "\" must be two node ids joined by '-'");
    std::string a = line.substr(0, dash), b = line.substr(dash + 1);
    for (const std::string& end : {a, b})
      if (!ids.count(end))
        reader.FailField("lines", "\"" + line + "\": \"" + end + "\" is no node of this layout");
    if (a == b)
      reader.FailField("lines", "\"" + line + "\" joins a node to itself");
    // minmax puts the smaller id first, so "a-b" and "b-a" count as the same line. The set keeps
    // its own copies, so a and b can be moved from afterwards.
    if (!seenLines.insert(std::minmax(a, b)).second)
      reader.FailField("lines", "\"" + line + "\" is drawn twice");
    layout.lines.emplace_back(std::move(a), std::move(b));
  }
  return layout;
}

kit::LevelFolder<VisitOnceLayout> ReadVisitOnceLayouts(const std::filesystem::path& folder) {
  return kit::ReadLevelFolder<VisitOnceLayout>(
      folder,
      {ParseVisitOnceLayout,
       "no layouts",
       {{"name", [](const VisitOnceLayout& l) { return l.name; }, "is used by another layout"}}});
}

std::vector<VisitOnceLayout> LoadVisitOnceLayouts(const std::filesystem::path& folder) {
  return ReadVisitOnceLayouts(folder).All();
}

std::filesystem::path VisitOnceLayoutsFolder() {
  return ContentPath("visit_once/layouts");
}

// Node numbers follow the order of layout.nodes, so the graph lines up with the name list the
// template builder fills in the same order. Only neighbours make the links; drawn lines play no
// part.
visitonce::Graph VisitOnceGraph(const VisitOnceLayout& layout) {
  visitonce::Graph graph;
  graph.start = layout.IndexOf(layout.start);
  for (const VisitOnceNodeData& n : layout.nodes) {
    std::vector<int> joined;
    for (const std::string& id : n.neighbours)
      joined.push_back(layout.IndexOf(id));
    graph.neighbours.push_back(std::move(joined));
  }
  return graph;
}

}  // namespace tb
