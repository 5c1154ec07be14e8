// One Way layouts: a random walk over the 5 x 6 grid's points, side to side or corner to corner,
// is the way that wins; more lines between the walk's points, never crossing, make the wrong
// turns. Layouts climb from the last hand-made one to nearly the whole grid, graded by the nodes
// to visit; of the layouts a walk gives, those with few winning walks and many dead ends are kept.
#include <algorithm>
#include <map>
#include <set>
#include <stdexcept>

#include "content/kit/bands.h"
#include "content/visit_once/visit_once_content.h"
#include "content/visit_once/visit_once_layouts.h"
#include "engine/core/data_asset.h"
#include "tools/level_check/level_checks.h"
#include "tools/level_gen/level_gen.h"

namespace tb::levelgen {
namespace {

constexpr const char* kPrefix = "gen_";  // after the hand-made "1_house" to "7_maze"
constexpr int kColumns = 5, kRows = 6;
constexpr int kMostNodes = 28;
// The checker counts every walk a player can make: layouts with more are refused unseen.
constexpr long long kMostWalks = 150000;

using Point = std::pair<int, int>;  // x, y

struct Layout {
  std::vector<Point> walk;              // the winning way, the start first
  std::set<std::pair<int, int>> lines;  // by index into walk, smaller first
};

bool IsDiagonal(Point a, Point b) {
  return a.first != b.first && a.second != b.second;
}

// A corner-to-corner line crosses the other diagonal of its square.
bool Crosses(const Layout& l, int a, int b) {
  const Point pa = l.walk[static_cast<size_t>(a)], pb = l.walk[static_cast<size_t>(b)];
  if (!IsDiagonal(pa, pb))
    return false;
  const Point c{pa.first, pb.second}, d{pb.first, pa.second};
  int ic = -1, id = -1;
  for (size_t i = 0; i < l.walk.size(); ++i) {
    if (l.walk[i] == c)
      ic = static_cast<int>(i);
    if (l.walk[i] == d)
      id = static_cast<int>(i);
  }
  return ic >= 0 && id >= 0 && l.lines.count(std::minmax(ic, id));
}

bool Walk(Random& random, int nodes, Layout& l) {
  l.walk = {{random.Range(0, kColumns), random.Range(0, kRows)}};
  while (static_cast<int>(l.walk.size()) < nodes) {
    const Point at = l.walk.back();
    std::vector<Point> next;
    for (int dx = -1; dx <= 1; ++dx)
      for (int dy = -1; dy <= 1; ++dy) {
        const Point p{at.first + dx, at.second + dy};
        if ((dx || dy) && p.first >= 0 && p.first < kColumns && p.second >= 0 && p.second < kRows &&
            std::find(l.walk.begin(), l.walk.end(), p) == l.walk.end())
          next.push_back(p);
      }
    // Side to side twice as often as corner to corner.
    std::vector<Point> weighted;
    for (const Point& p : next) {
      weighted.push_back(p);
      if (!IsDiagonal(at, p))
        weighted.push_back(p);
    }
    bool moved = false;
    while (!weighted.empty() && !moved) {
      const size_t k = static_cast<size_t>(random.Range(0, static_cast<int>(weighted.size())));
      const Point p = weighted[k];
      l.walk.push_back(p);
      const int a = static_cast<int>(l.walk.size()) - 2, b = a + 1;
      if (Crosses(l, a, b)) {
        l.walk.pop_back();
        weighted.erase(std::remove(weighted.begin(), weighted.end(), p), weighted.end());
        continue;
      }
      l.lines.insert({a, b});
      moved = true;
    }
    if (!moved)
      return false;
  }
  return true;
}

void AddLines(Random& random, Layout& l, int sidePercent, int cornerPercent) {
  const int n = static_cast<int>(l.walk.size());
  for (int a = 0; a < n; ++a)
    for (int b = a + 1; b < n; ++b) {
      const Point pa = l.walk[static_cast<size_t>(a)], pb = l.walk[static_cast<size_t>(b)];
      const int dx = std::abs(pa.first - pb.first), dy = std::abs(pa.second - pb.second);
      if (std::max(dx, dy) != 1 || l.lines.count({a, b}))
        continue;
      const int percent = IsDiagonal(pa, pb) ? cornerPercent : sidePercent;
      if (random.Range(0, 100) < percent && !Crosses(l, a, b))
        l.lines.insert({a, b});
    }
}

std::string NodeId(Point p) {
  return "n" + std::to_string(p.first) + std::to_string(p.second);
}

nlohmann::ordered_json LayoutJson(const Layout& l, const std::string& name) {
  nlohmann::ordered_json out;
  out["name"] = name;
  out["start"] = NodeId(l.walk.front());
  out["counter"] = static_cast<int>(l.walk.size()) - 1;
  // Nodes row by row, as they stand on the grid, so the file reads like the board.
  std::vector<int> order(l.walk.size());
  for (size_t i = 0; i < order.size(); ++i)
    order[i] = static_cast<int>(i);
  std::sort(order.begin(), order.end(), [&](int a, int b) {
    const Point pa = l.walk[static_cast<size_t>(a)], pb = l.walk[static_cast<size_t>(b)];
    return std::make_pair(pa.second, pa.first) < std::make_pair(pb.second, pb.first);
  });
  out["nodes"] = nlohmann::ordered_json::array();
  for (int i : order) {
    std::vector<std::string> neighbours;
    for (int j : order)
      if (l.lines.count(std::minmax(i, j)))
        neighbours.push_back(NodeId(l.walk[static_cast<size_t>(j)]));
    const Point p = l.walk[static_cast<size_t>(i)];
    out["nodes"].push_back(
        {{"id", NodeId(p)}, {"at", {p.first, p.second}}, {"neighbours", neighbours}});
  }
  std::vector<std::string> lines;
  for (const auto& [a, b] : l.lines)
    lines.push_back(NodeId(l.walk[static_cast<size_t>(a)]) + "-" +
                    NodeId(l.walk[static_cast<size_t>(b)]));
  std::sort(lines.begin(), lines.end());
  out["lines"] = lines;
  return out;
}

// Walks from the start, stopping once there are more than kMostWalks.
struct Walks {
  long long full = 0, dead = 0;
  bool tooMany = false;
};
void CountFrom(const std::vector<std::vector<int>>& adj, int at, uint64_t seen, int left,
               Walks& w) {
  if (w.tooMany)
    return;
  if (left == 0) {
    ++w.full;
  } else {
    bool moved = false;
    for (int next : adj[static_cast<size_t>(at)]) {
      if (seen & (uint64_t{1} << next))
        continue;
      moved = true;
      CountFrom(adj, next, seen | (uint64_t{1} << next), left - 1, w);
    }
    if (!moved)
      ++w.dead;
  }
  w.tooMany = w.full + w.dead > kMostWalks;
}

Walks CountWalks(const Layout& l) {
  std::vector<std::vector<int>> adj(l.walk.size());
  for (const auto& [a, b] : l.lines) {
    adj[static_cast<size_t>(a)].push_back(b);
    adj[static_cast<size_t>(b)].push_back(a);
  }
  Walks w;
  CountFrom(adj, 0, 1, static_cast<int>(l.walk.size()) - 1, w);
  return w;
}

std::string Shape(const Layout& l) {
  nlohmann::ordered_json j = LayoutJson(l, "");
  j.erase("name");
  return j.dump();
}

void Generate(Context& context) {
  const auto folder = context.content / "visit_once" / "layouts";
  RemoveGenerated(folder, kPrefix);
  size_t levels = 0;
  int last = 0;
  for (const VisitOnceLayout& layout : LoadVisitOnceLayouts(folder)) {
    const levelcheck::LevelResult r = levelcheck::CheckVisitOnceLayout(layout);
    if (!r.solvable)
      throw std::runtime_error("the hand-made layout " + layout.name + " fails: " + r.detail);
    last = r.shortest;
    ++levels;
  }
  const int first = last;
  std::set<std::string> seen;
  for (int n = 0; n < kGeneratedLevels; ++n) {
    const int nodes = Target(first, kMostNodes - 1, n, kGeneratedLevels) + 1;
    const int number = static_cast<int>(levels) + 1;
    const auto file = folder / NumberedFile(kPrefix, number);
    // Of a handful of layouts the checker accepts, the one with the fewest winning walks for
    // its dead ends: the fewer ways through, the more thought each tap needs.
    constexpr int kCandidates = 6;
    Layout best;
    double bestScore = -1;
    int found = 0;
    for (int attempt = 0; attempt < kMostAttempts && found < kCandidates; ++attempt) {
      Layout l;
      if (!Walk(context.random, nodes, l))
        continue;
      AddLines(context.random, l, context.random.Range(30, 90), context.random.Range(0, 30));
      const Walks w = CountWalks(l);
      if (w.tooMany || w.dead < nodes || seen.count(Shape(l)))
        continue;
      WriteJson(file, LayoutJson(l, "Walk" + std::to_string(number)));
      const levelcheck::LevelResult r =
          levelcheck::CheckVisitOnceLayout(ParseVisitOnceLayout(AssetReader(file)));
      if (!r.solvable || r.shortest < last)
        continue;
      ++found;
      const double score = static_cast<double>(w.dead) / static_cast<double>(w.full);
      if (score > bestScore) {
        bestScore = score;
        best = l;
      }
    }
    if (found == 0) {
      std::filesystem::remove(file);
      throw std::runtime_error("no layout of " + std::to_string(nodes) + " nodes");
    }
    WriteJson(file, LayoutJson(best, "Walk" + std::to_string(number)));
    const levelcheck::LevelResult r =
        levelcheck::CheckVisitOnceLayout(ParseVisitOnceLayout(AssetReader(file)));
    Report("visit_once", r);
    seen.insert(Shape(best));
    last = r.shortest;
    ++levels;
  }
  std::vector<std::string> names;
  for (size_t i = 0; i < levels; ++i)
    names.push_back(kit::BandTemplateName(kVisitOnceTemplate, static_cast<int>(i)));
  SetCatalogueNames(context.content, "visit_once.json", names);
}

const bool kRegistered = Register("visit_once", Generate);

}  // namespace
}  // namespace tb::levelgen
