// Stacks variants: the six hand-made ones, then drawn ones, each built upward from four random
// bottom pieces by the rule, so the winning stack always joins; a variant is kept only when the
// checker's proof finds that no other arrangement's pictures follow the rule. Graded by the links
// the pictures allow (boolean::PictureLinks): "either" and "both" variants are drawn to a rising
// count of links, "justOne" ones, where the cells rule out no link, come last.
#include <algorithm>
#include <array>
#include <set>
#include <stdexcept>

#include "engine/core/random.h"
#include "games/boolean/boolean_rules.h"
#include "tools/level_gen_c/level_gen.h"

namespace tb::levelgen {

namespace {

using boolean::BoolRule;
using boolean::Pattern;

constexpr int kCells = 16;

struct Variant {
  std::string name;
  BoolRule rule = BoolRule::Either;
  std::array<Pattern, boolean::kPieces> rows{};
  Pattern target = 0;
  bool handMade = false;
  int figure = 0;
};

Pattern Parse(const char* text) {
  Pattern p = 0;
  int cell = 0;
  for (const char* c = text; *c; ++c) {
    if (*c == '/')
      continue;
    if (*c == '#')
      p |= Pattern{1} << cell;
    ++cell;
  }
  return p;
}

std::string Picture(Pattern p) {
  std::string text;
  for (int cell = 0; cell < kCells; ++cell) {
    if (cell > 0 && cell % 4 == 0)
      text += '/';
    text += (p >> cell) & 1 ? '#' : '.';
  }
  return text;
}

Variant HandMade(const char* name, BoolRule rule, std::array<const char*, 7> pictures) {
  Variant v;
  v.name = name;
  v.rule = rule;
  v.handMade = true;
  for (size_t i = 0; i < v.rows.size(); ++i)
    v.rows[i] = Parse(pictures[i]);
  v.target = Parse(pictures[6]);
  return v;
}

// The first levels, drawn by hand: shapes a player can see, one rule at a time.
std::vector<Variant> HandMadeVariants() {
  return {
      HandMade("Frame", BoolRule::Either,
               {"#.../#.../..../...#", "###./..../#.../#..#", "..../..../...#/.#..",
                "...#/...#/#..#/..#.", "###./#.../#.../#..#", "...#/...#/#..#/.##.",
                "####/#..#/#..#/####"}),
      HandMade("Plus", BoolRule::Either,
               {".#../..#./..../..#.", ".##./#.../#.#./..#.", "..../..../.#.#/....",
                "..../.#.#/##../.#..", ".##./#.#./#.#./..#.", "..../.#.#/##.#/.#..",
                ".##./####/####/.##."}),
      HandMade("Arrow", BoolRule::Either,
               {".#../#.#./.#../.#..", ".#../..#./.##./.##.", ".##./.#../.##./..#.",
                ".##./##.#/..#./....", ".#../#.#./.##./.##.", ".##./##.#/.##./..#.",
                ".##./####/.##./.##."}),
      HandMade("Stairs", BoolRule::Either,
               {"#.../.#../.#../#.#.", "#.../..../.#../####", "#.../#.../#.../##.#",
                "#.../##../#.#./.#..", "#.../.#../.#../####", "#.../##../#.#./##.#",
                "#.../##../###./####"}),
      HandMade("Core", BoolRule::Both,
               {"...#/.##./###./.###", "#.##/####/.###/##.#", "##../###./####/#.#.",
                "##.#/####/##.#/#.#.", "...#/.##./.##./.#.#", "##../###./##.#/#.#.",
                "..../.##./.#../...."}),
      HandMade("Checker", BoolRule::JustOne,
               {"#..#/.#../##../#..#", ".#.#/###./###./#..#", ".#../..#./..../.#..",
                "..#./##.#/#.../...#", "##../#.#./..#./....", ".##./####/#.../.#.#",
                "#.#./.#.#/#.#./.#.#"}),
  };
}

// Names for the drawn variants, one each, in the order they are drawn.
const char* const kNames[] = {
    "Lantern", "Kite",    "Comet",  "Harbour", "Maple",   "Quartz", "Ember",  "Thistle",
    "Cobalt",  "Meadow",  "Pebble", "Saffron", "Glacier", "Willow", "Beacon", "Orchard",
    "Falcon",  "Marble",  "Nettle", "Juniper", "Cinder",  "Tundra", "Velvet", "Pylon",
    "Lagoon",  "Sparrow", "Cedar",  "Drift",   "Prism",   "Ripple", "Summit", "Hollow"};

Pattern RandomPattern(Random& random, int lit) {
  Pattern p = 0;
  while (__builtin_popcount(p) < lit)
    p |= Pattern{1} << random.Range(0, kCells);
  return p;
}

// The lit cells of each bottom piece, by rule: sparse pieces for "either" (their union is the
// target), full ones for "both" (their common cells are), middling ones for "justOne".
std::pair<int, int> LitRange(BoolRule rule) {
  switch (rule) {
    case BoolRule::Either:
      return {2, 6};
    case BoolRule::Both:
      return {9, 14};
    case BoolRule::JustOne:
      break;
  }
  return {4, 9};
}

// Four random bottom pieces joined upward by the rule; false when a picture is blank or two show
// the same cells (a player could not tell them apart).
bool Draw(Random& random, BoolRule rule, Variant& v) {
  const auto [low, high] = LitRange(rule);
  for (int i = 0; i < 4; ++i)
    v.rows[static_cast<size_t>(i)] = RandomPattern(random, random.Range(low, high + 1));
  v.rows[4] = boolean::Combine(rule, v.rows[0], v.rows[1]);
  v.rows[5] = boolean::Combine(rule, v.rows[2], v.rows[3]);
  v.target = boolean::Combine(rule, v.rows[4], v.rows[5]);
  std::set<Pattern> seen(v.rows.begin(), v.rows.end());
  seen.insert(v.target);
  const Pattern full = (Pattern{1} << kCells) - 1;
  return seen.size() == 7 && !seen.count(0) && !seen.count(full);
}

bool Proven(const Variant& v) {
  return boolean::ProveVariant(v.rows, v.target, v.rule).Sound();
}

int RuleOrder(BoolRule rule) {
  return rule == BoolRule::Either ? 0 : rule == BoolRule::Both ? 1 : 2;
}

// A proven variant of `rule` whose figure is as near `wanted` as the draws allow, new to `taken`.
Variant DrawNear(Random& random, BoolRule rule, int wanted, const std::set<std::string>& taken) {
  Variant best;
  int bestGap = 1 << 30;
  for (int attempt = 0; attempt < 4000 && bestGap > 0; ++attempt) {
    Variant v;
    v.rule = rule;
    if (!Draw(random, rule, v))
      continue;
    v.figure = boolean::PictureLinks(v.rows, v.target, rule);
    const int gap = std::abs(v.figure - wanted);
    if (gap >= bestGap)
      continue;
    std::string key;
    for (Pattern p : v.rows)
      key += Picture(p);
    if (taken.count(key) || !Proven(v))
      continue;
    best = v;
    bestGap = gap;
  }
  if (bestGap == 1 << 30)
    throw std::runtime_error("boolean: no proven variant drawn for rule " +
                             std::string(boolean::RuleName(rule)));
  return best;
}

}  // namespace

std::vector<GeneratedLevel> GenerateBoolean(const Options& options) {
  Random random(options.seed);
  std::vector<Variant> variants = HandMadeVariants();
  std::set<std::string> taken;
  for (Variant& v : variants) {
    if (!Proven(v))
      throw std::runtime_error("boolean: the hand-made variant " + v.name + " is not proven");
    v.figure = boolean::PictureLinks(v.rows, v.target, v.rule);
  }
  // The drawn ones: "either" and "both" on rising ramps of links, then "justOne".
  const int drawn = std::max(0, options.count - static_cast<int>(variants.size()));
  const int either = drawn / 3, both = drawn / 3, justOne = drawn - either - both;
  struct Ramp {
    BoolRule rule;
    int count, from, to;
  };
  size_t name = 0;
  for (const Ramp& ramp :
       {Ramp{BoolRule::Either, either, 10, 14}, Ramp{BoolRule::Both, both, 10, 18},
        Ramp{BoolRule::JustOne, justOne, 36, 36}}) {
    for (int i = 0; i < ramp.count; ++i) {
      const int wanted = ramp.from + (ramp.to - ramp.from) * i / std::max(1, ramp.count - 1);
      Variant v = DrawNear(random, ramp.rule, wanted, taken);
      std::string key;
      for (Pattern p : v.rows)
        key += Picture(p);
      taken.insert(key);
      if (name >= std::size(kNames))
        throw std::runtime_error("boolean: more variants than names");
      v.name = kNames[name++];
      variants.push_back(v);
    }
  }
  // Easiest first: by links, a rule's first variant before the next rule's at the same count,
  // hand-made ones before drawn ones; "Frame" opens, as it teaches the game.
  std::stable_sort(variants.begin() + 1, variants.end(), [](const Variant& a, const Variant& b) {
    if (a.figure != b.figure)
      return a.figure < b.figure;
    if (a.rule != b.rule)
      return RuleOrder(a.rule) < RuleOrder(b.rule);
    return a.handMade > b.handMade;
  });
  std::vector<GeneratedLevel> levels;
  for (size_t i = 0; i < variants.size(); ++i) {
    const Variant& v = variants[i];
    GeneratedLevel level;
    level.file = LevelFileName(i, v.name);
    level.figure = v.figure;
    level.json["name"] = v.name;
    level.json["rule"] = boolean::RuleName(v.rule);
    nlohmann::ordered_json pictures = nlohmann::ordered_json::array();
    for (Pattern p : v.rows)
      pictures.push_back(Picture(p));
    pictures.push_back(Picture(v.target));
    level.json["boolItems"] = pictures;
    levels.push_back(std::move(level));
  }
  return levels;
}

}  // namespace tb::levelgen
