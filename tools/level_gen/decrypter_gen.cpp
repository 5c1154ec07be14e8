// Decrypter boards: pieces grown as a tree over the hex grid, each linked to the piece it grew
// from, now and then one more link between neighbours that closes a loop, and dots hung on some
// pieces. Every piece's arrows point at its links at its authored turn, so the board is won when
// every piece rests there. Boards climb from the last hand-made one to ten pieces, graded by the
// taps that win the hardest start; the checker also proves the picture never misleads.
#include <map>
#include <set>
#include <stdexcept>

#include "content/decrypter/decrypter_content.h"
#include "content/decrypter/decrypter_layouts.h"
#include "content/kit/bands.h"
#include "engine/core/data_asset.h"
#include "tools/level_check/level_checks.h"
#include "tools/level_gen/level_gen.h"

namespace tb::levelgen {
namespace {

constexpr const char* kPrefix = "gen_";  // after the hand-made "1_flower" to "4_loop"
constexpr int kHardest = 48;

using Cell = std::pair<int, int>;  // column, row

// The cell across hex edge `edge` (0 up, counter-clockwise) of a flat-topped grid whose odd
// columns sit half a row lower; {-1, -1} off the grid.
Cell Across(Cell cell, int edge) {
  const auto [c, r] = cell;
  const bool odd = c % 2 != 0;
  Cell next;
  switch (edge) {
    case 0:
      next = {c, r - 1};
      break;
    case 1:
      next = {c - 1, odd ? r : r - 1};
      break;
    case 2:
      next = {c - 1, odd ? r + 1 : r};
      break;
    case 3:
      next = {c, r + 1};
      break;
    case 4:
      next = {c + 1, odd ? r + 1 : r};
      break;
    default:
      next = {c + 1, odd ? r : r - 1};
      break;
  }
  if (next.first < 0 || next.first >= kDecrypterColumns || next.second < 0 ||
      next.second >= kDecrypterRows)
    return {-1, -1};
  return next;
}

struct Board {
  std::vector<Cell> pieces;
  std::vector<Cell> dots;
  std::vector<std::map<int, int>> links;  // per piece: edge -> target (pieces, then dots)
};

int EdgeTo(Cell from, Cell to) {
  for (int e = 0; e < 6; ++e)
    if (Across(from, e) == to)
      return e;
  return -1;
}

Board Grow(Random& random, int pieces, int dots, int loops) {
  Board b;
  std::map<Cell, int> at;  // taken cells: piece index, or -1 for a dot
  auto pick = [&](int n) { return random.Range(0, n); };
  const Cell first{pick(kDecrypterColumns), pick(kDecrypterRows)};
  b.pieces.push_back(first);
  b.links.emplace_back();
  at[first] = 0;
  auto link = [&](int p, int target, Cell targetCell) {
    b.links[static_cast<size_t>(p)][EdgeTo(b.pieces[static_cast<size_t>(p)], targetCell)] = target;
  };
  for (int tries = 0; static_cast<int>(b.pieces.size()) < pieces && tries < 400; ++tries) {
    const int from = pick(static_cast<int>(b.pieces.size()));
    const Cell cell = Across(b.pieces[static_cast<size_t>(from)], pick(6));
    if (cell.first < 0 || at.count(cell))
      continue;
    // Few pieces beside the new one, so the links are easy to tell from the mere neighbours.
    int beside = 0;
    for (int e = 0; e < 6; ++e)
      beside += at.count(Across(cell, e)) ? 1 : 0;
    if (beside > 1 && pick(3) != 0)
      continue;
    const int p = static_cast<int>(b.pieces.size());
    b.pieces.push_back(cell);
    b.links.emplace_back();
    at[cell] = p;
    link(p, from, b.pieces[static_cast<size_t>(from)]);
    link(from, p, cell);
  }
  for (int tries = 0; loops > 0 && tries < 200; ++tries) {
    const int p = pick(static_cast<int>(b.pieces.size()));
    const Cell cell = Across(b.pieces[static_cast<size_t>(p)], pick(6));
    auto it = at.find(cell);
    if (it == at.end() || it->second < 0 ||
        b.links[static_cast<size_t>(p)].count(EdgeTo(b.pieces[static_cast<size_t>(p)], cell)))
      continue;
    link(p, it->second, cell);
    link(it->second, p, b.pieces[static_cast<size_t>(p)]);
    --loops;
  }
  for (int tries = 0; static_cast<int>(b.dots.size()) < dots && tries < 200; ++tries) {
    const int p = pick(static_cast<int>(b.pieces.size()));
    const Cell cell = Across(b.pieces[static_cast<size_t>(p)], pick(6));
    if (cell.first < 0 || at.count(cell))
      continue;
    const int d = static_cast<int>(b.dots.size());
    b.dots.push_back(cell);
    at[cell] = -1;
    link(p, pieces + d, cell);
  }
  return b;
}

nlohmann::ordered_json BoardJson(const Board& b, const std::string& name) {
  auto id = [&](int target) {
    const int n = static_cast<int>(b.pieces.size());
    return target < n ? "p" + std::to_string(target + 1) : "d" + std::to_string(target - n + 1);
  };
  nlohmann::ordered_json out;
  out["name"] = name;
  out["pieces"] = nlohmann::ordered_json::array();
  for (size_t i = 0; i < b.pieces.size(); ++i) {
    nlohmann::ordered_json piece;
    piece["id"] = id(static_cast<int>(i));
    piece["cell"] = {b.pieces[i].first, b.pieces[i].second};
    std::vector<int> arrows;
    std::vector<std::string> neighbours;
    for (const auto& [edge, target] : b.links[i]) {
      arrows.push_back(edge);
      neighbours.push_back(id(target));
    }
    piece["arrows"] = arrows;
    piece["neighbours"] = neighbours;
    out["pieces"].push_back(piece);
  }
  if (!b.dots.empty()) {
    out["marks"] = nlohmann::ordered_json::array();
    for (size_t d = 0; d < b.dots.size(); ++d)
      out["marks"].push_back({{"id", id(static_cast<int>(b.pieces.size() + d))},
                              {"cell", {b.dots[d].first, b.dots[d].second}}});
  }
  return out;
}

// The cells and links, whatever the board is called: two boards alike here are one level.
std::string Shape(const nlohmann::ordered_json& board) {
  nlohmann::ordered_json copy = board;
  copy.erase("name");
  return copy.dump();
}

void Generate(Context& context) {
  const auto folder = context.content / "decrypter" / "layouts";
  RemoveGenerated(folder, kPrefix);
  size_t levels = 0;
  int last = 0;
  std::set<std::string> seen;
  for (const DecrypterLayout& layout : LoadDecrypterLayouts(folder)) {
    const levelcheck::LevelResult r = levelcheck::CheckDecrypterLayout(layout);
    if (!r.solvable)
      throw std::runtime_error("the hand-made layout " + layout.name + " fails: " + r.detail);
    last = r.shortest;
    ++levels;
  }
  const int first = last;
  for (int n = 0; n < kGeneratedLevels; ++n) {
    const int target = Target(first, kHardest, n, kGeneratedLevels);
    const int number = static_cast<int>(levels) + 1;
    const std::string name = "Comb" + std::to_string(number);
    const auto file = folder / NumberedFile(kPrefix, number);
    bool kept = false;
    for (int attempt = 0; attempt < kMostAttempts && !kept; ++attempt) {
      // Each piece takes up to 5 taps; a few more pieces than that leaves room for the ones
      // whose arrows repeat round the hexagon and take fewer.
      const int pieces =
          std::min(kDecrypterMaxPieces, (target + 4) / 5 + context.random.Range(0, 2));
      const Board board =
          Grow(context.random, pieces, context.random.Range(0, 4), context.random.Range(0, 2));
      if (static_cast<int>(board.pieces.size()) != pieces)
        continue;
      const nlohmann::ordered_json json = BoardJson(board, name);
      if (seen.count(Shape(json)))
        continue;
      WriteJson(file, json);
      levelcheck::LevelResult r;
      try {
        r = levelcheck::CheckDecrypterLayout(ParseDecrypterLayout(AssetReader(file)));
      } catch (const ContentError&) {
        continue;  // a board the loader refuses (a piece never in place) is simply not kept
      }
      if (!r.solvable || r.shortest < std::max(last, target - 2) || r.shortest > target + 2)
        continue;
      Report("decrypter", r);
      seen.insert(Shape(json));
      last = r.shortest;
      ++levels;
      kept = true;
    }
    if (!kept) {
      std::filesystem::remove(file);
      throw std::runtime_error("no board near " + std::to_string(target) + " taps");
    }
  }
  std::vector<std::string> names;
  for (size_t i = 0; i < levels; ++i)
    names.push_back(kit::BandTemplateName(kDecrypterTemplate, static_cast<int>(i)));
  SetCatalogueNames(context.content, "decrypter.json", names);
}

const bool kRegistered = Register("decrypter", Generate);

}  // namespace
}  // namespace tb::levelgen
