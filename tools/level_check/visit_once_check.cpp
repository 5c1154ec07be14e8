// Visit-once layouts: the graph is authored consistently (every neighbour named on both ends, a
// drawn line for every pair of neighbours and none between nodes that are not), the drawing reads
// (no line runs through another node or crosses another line), and a walk from the start visits
// every node once. The loader already refuses a winning count other than the nodes minus one and
// a node the start cannot reach. Prints how many such walks there are and how many dead ends a
// player can walk into. The layouts play in file order, one template each, so the catalogue
// must name one template a layout.
#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "content/visit_once/visit_once_content.h"
#include "content/visit_once/visit_once_layouts.h"
#include "engine/core/assets.h"
#include "games/visit_once/visit_once_rules.h"
#include "tools/level_check/catalogue_order.h"
#include "tools/level_check/level_checks.h"

namespace tb {
namespace {

float Cross(Vec2 o, Vec2 a, Vec2 b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// The two segments cross at a point inside both (sharing an end is no crossing).
bool SegmentsCross(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
  const float d1 = Cross(c, d, a), d2 = Cross(c, d, b), d3 = Cross(a, b, c), d4 = Cross(a, b, d);
  return d1 * d2 < 0 && d3 * d4 < 0;
}

float DistanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 ab = b - a;
  const float len2 = ab.x * ab.x + ab.y * ab.y;
  const float t =
      len2 > 0 ? std::clamp(((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / len2, 0.0f, 1.0f) : 0.0f;
  const Vec2 q = a + ab * t;
  return std::hypot(p.x - q.x, p.y - q.y);
}

// The first authoring or drawing fault, or empty.
std::string LayoutFault(const VisitOnceLayout& layout) {
  std::set<std::pair<std::string, std::string>> pairs, lines;
  for (const VisitOnceNodeData& n : layout.nodes)
    for (const std::string& other : n.neighbours) {
      const VisitOnceNodeData& o = layout.nodes[static_cast<size_t>(layout.IndexOf(other))];
      if (std::find(o.neighbours.begin(), o.neighbours.end(), n.id) == o.neighbours.end())
        return "\"" + n.id + "\" names \"" + other +
               "\" as a neighbour but not the other way round";
      pairs.insert(std::minmax(n.id, other));
    }
  for (const auto& [a, b] : layout.lines) {
    lines.insert(std::minmax(a, b));
    if (!pairs.count(std::minmax(a, b)))
      return "the line " + a + "-" + b + " joins nodes that are not neighbours";
  }
  for (const auto& [a, b] : pairs)
    if (!lines.count({a, b}))
      return "the neighbours " + a + " and " + b + " have no line";

  auto centre = [&](const std::string& id) {
    return VisitOnceNodeCentre(layout, static_cast<size_t>(layout.IndexOf(id)));
  };
  const float clearance = kVisitOnceNodeSize / 2 + kVisitOnceLitLineWidth / 2;
  for (const auto& [a, b] : layout.lines) {
    for (const VisitOnceNodeData& n : layout.nodes)
      if (n.id != a && n.id != b &&
          DistanceToSegment(centre(n.id), centre(a), centre(b)) < clearance)
        return "the line " + a + "-" + b + " runs through the node " + n.id;
    for (const auto& [c, d] : layout.lines)
      if (SegmentsCross(centre(a), centre(b), centre(c), centre(d)))
        return "the lines " + a + "-" + b + " and " + c + "-" + d + " cross";
  }
  for (size_t i = 0; i < layout.nodes.size(); ++i)
    for (size_t j = i + 1; j < layout.nodes.size(); ++j) {
      const Vec2 d = VisitOnceNodeCentre(layout, i) - VisitOnceNodeCentre(layout, j);
      if (std::hypot(d.x, d.y) < kVisitOnceHitSize)
        return "the nodes " + layout.nodes[i].id + " and " + layout.nodes[j].id +
               " are too close to tap apart";
    }
  return {};
}

}  // namespace

levelcheck::LevelResult levelcheck::CheckVisitOnceLayout(const VisitOnceLayout& layout) {
  levelcheck::LevelResult r;
  r.level = layout.name;
  r.ordered = true;
  if (std::string fault = LayoutFault(layout); !fault.empty()) {
    r.detail = fault;
    return r;
  }
  const visitonce::Graph graph = VisitOnceGraph(layout);
  const std::vector<int> path = visitonce::FindFullPath(graph);
  if (path.empty()) {
    r.detail = "no walk from \"" + layout.start + "\" visits every node once";
    return r;
  }
  const visitonce::WalkCount count = visitonce::CountWalks(graph);
  r.solvable = true;
  r.shortest = layout.counter;
  r.detail = std::to_string(layout.nodes.size()) + " nodes, " + std::to_string(count.fullPaths) +
             " winning walk(s), " + std::to_string(count.deadEnds) + " dead end(s); one way:";
  for (int n : path)
    r.detail += " " + layout.nodes[static_cast<size_t>(n)].id;
  return r;
}

namespace {

std::vector<levelcheck::LevelResult> CheckVisitOnce() {
  std::vector<levelcheck::LevelResult> results;
  for (const VisitOnceLayout& layout : LoadVisitOnceLayouts(VisitOnceLayoutsFolder())) {
    results.push_back(levelcheck::CheckVisitOnceLayout(layout));
  }
  for (levelcheck::LevelResult& r :
       levelcheck::CheckOneLevelATemplate(GameType::VisitOnce, results.size()))
    results.push_back(std::move(r));
  return results;
}

// The figure is the nodes to visit: a layout may have one node fewer than the one before.
const bool kRegistered = levelcheck::Register("visit_once", CheckVisitOnce, nullptr, {1, 0});

}  // namespace
}  // namespace tb
