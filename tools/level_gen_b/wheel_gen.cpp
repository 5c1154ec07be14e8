// The gear layouts: after the hand-made ones that teach, each level is a chain of pegs from the
// driving wheel to the finish wheel, one loose gear a peg, with pegs and gears that lead nowhere
// beside it. Gears on neighbouring pegs of the chain overlap by a clear margin; every other pair
// a player could make either meshes plainly or stands plainly apart, so the picture says what
// turns. A candidate is read back through the game's loader and kept only when the wheel
// solver (the level checker's) finds no geometry problem, no misleading state and exactly the
// level's number of fewest drops.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include "content/wheel/wheel_layouts.h"
#include "engine/core/data_asset.h"
#include "engine/core/random.h"
#include "games/wheel/wheel_solver.h"
#include "tools/level_gen_b/level_gen.h"

namespace tb::levelgen {
namespace {

// The hand-made layouts, at the places their fewest drops give them.
struct Kept {
  int level;
  const char* file;
};
const Kept kKept[] = {
    {1, "01_first_gear.json"},
    {2, "02_two_sizes.json"},
    {3, "03_down_the_bend.json"},
    {14, "14_long_chain.json"},
};

// The plan of each generated level: fewest drops, spare gears, pegs beside the chain.
struct LevelPlan {
  int drops;
  int spares;
  int decoys;
};

// Six loose gears get at most six pegs, so the checker's search over every state stays quick.
LevelPlan PlanFor(int level) {
  if (level <= 5)
    return {3, 1, 1};
  if (level <= 7)
    return {3, 2, 2};
  if (level <= 10)
    return {4, 1, 2};
  if (level <= 13)
    return {4, 2, 2};
  if (level <= 17)
    return {5, 0, 1};
  if (level <= 20)
    return {5, 0, 2};
  return {5, 1, 1};
}

// Each generated level's name, by level number (the hand-made ones keep their own).
const char* const kNames[kLevelCount + 1] = {
    "",
    "",
    "",
    "",
    "Side step",
    "Low road",
    "Over the top",
    "Crossing",
    "Three ways",
    "Dog leg",
    "Spare parts",
    "The long way",
    "Zig and zag",
    "Round about",
    "",
    "Hairpin",
    "Switchback",
    "Cascade",
    "Clockwork",
    "Backtrack",
    "Wide berth",
    "Gear train",
    "Millrace",
    "Windlass",
    "Escapement",
    "Tower",
    "Orrery",
    "Mainspring",
    "Grand tour",
    "Masterwork",
    "Perpetual",
};

struct Gear {
  WheelSize size;
  float radius;
};

Gear GearOf(WheelSize size) {
  return {size, SizeInfo(size).radius};
}

const char* SizeName(WheelSize size) {
  return SizeInfo(size).name;
}

// Places stay far enough inside the machine that even a large gear on them shows whole.
constexpr float kPlaceReach = 1.1f;

bool InMachine(Vec2 p, float reach) {
  const Vec2 half = kWheelArea * 0.5f;
  return p.x - reach >= -half.x && p.x + reach <= half.x && p.y + reach <= half.y &&
         p.y - reach >= kWheelMachineBottom;
}

float Uniform(Random& rng, float a, float b) {
  return a + (b - a) * rng.Value();
}

Vec2 Step(Vec2 from, float distance, float angle) {
  return {from.x + distance * std::cos(angle), from.y + distance * std::sin(angle)};
}

// A layout being built: the fixed wheels, the loose gears and the pegs with the way each turns.
struct Draft {
  std::vector<wheel::WheelModel> fixed;
  std::vector<Gear> loose;
  std::vector<Vec2> places;
  std::vector<int> directions;  // per place: +1 counter-clockwise, -1 clockwise
};

// The draft as the solver sees it, with the pegs at indices whose turning way matches theirs
// (the game turns even pegs clockwise, odd ones the other way) and far-off pegs filling gaps.
wheel::BoardModel Board(const Draft& d, std::vector<int>* order = nullptr) {
  wheel::BoardModel board;
  for (const wheel::WheelModel& w : d.fixed)
    board.wheels.push_back(w);
  for (size_t i = 0; i < d.loose.size(); ++i) {
    wheel::WheelModel m;
    m.id = "Gear" + std::to_string(i + 1);
    m.radius = d.loose[i].radius;
    m.home = {-100.0f - 10.0f * static_cast<float>(i), -100};
    board.wheels.push_back(m);
  }
  std::vector<size_t> cw, ccw;
  for (size_t p = 0; p < d.places.size(); ++p)
    (d.directions[p] < 0 ? cw : ccw).push_back(p);
  size_t c = 0, a = 0;
  std::vector<int> at;
  while (c < cw.size() || a < ccw.size()) {
    at.push_back(c < cw.size() ? static_cast<int>(cw[c++]) : -1);
    if (c >= cw.size() && a >= ccw.size())
      break;
    at.push_back(a < ccw.size() ? static_cast<int>(ccw[a++]) : -1);
  }
  for (size_t i = 0; i < at.size(); ++i)
    board.places.push_back(at[i] >= 0 ? d.places[static_cast<size_t>(at[i])]
                                      : Vec2{100.0f + 10.0f * static_cast<float>(i), 100});
  if (order)
    *order = at;
  return board;
}

bool Clean(const Draft& d) {
  return wheel::GeometryProblems(Board(d)).empty();
}

// A peg not too near another, inside the machine.
bool RoomFor(const Draft& d, Vec2 p) {
  if (!InMachine(p, kPlaceReach))
    return false;
  for (Vec2 q : d.places)
    if ((q - p).Length() < 2 * kWheelDropRadius + 0.01f)
      return false;
  return true;
}

// Gear sizes that fit the tray side by side.
bool TrayFits(const std::vector<Gear>& loose) {
  float width = 0;
  for (size_t i = 0; i < loose.size(); ++i)
    width += 2 * loose[i].radius + (i > 0 ? kWheelTrayGap : 0);
  return width <= kWheelTrayWidest - 2 * kWheelTrayGap - 0.2f;
}

template <class T>
void Shuffle(std::vector<T>& items, Random& rng) {
  for (size_t i = items.size(); i > 1; --i)
    std::swap(items[i - 1], items[static_cast<size_t>(rng.Range(0, static_cast<int>(i)))]);
}

WheelSize RandomSize(Random& rng) {
  // Fixed wheels: any size.
  return static_cast<WheelSize>(rng.Range(0, 3));
}

// One candidate: the chain first, then the spares and the pegs beside it. False when the draw
// led nowhere.
bool Draw(const LevelPlan& plan, Random& rng, Draft& d) {
  d = {};
  // The gears, chain first, each size drawn from those that leave the tray room for the rest
  // as small ones.
  std::vector<Gear> chain;
  const int count = plan.drops + plan.spares;
  for (int i = 0; i < count; ++i) {
    std::vector<Gear> fits;
    for (WheelSize size : {WheelSize::Small, WheelSize::Medium, WheelSize::Large}) {
      std::vector<Gear> trial = d.loose;
      trial.push_back(GearOf(size));
      while (static_cast<int>(trial.size()) < count)
        trial.push_back(GearOf(WheelSize::Small));
      if (TrayFits(trial))
        fits.push_back(GearOf(size));
    }
    if (fits.empty())
      return false;
    d.loose.push_back(fits[static_cast<size_t>(rng.Range(0, static_cast<int>(fits.size())))]);
  }
  chain.assign(d.loose.begin(), d.loose.begin() + plan.drops);

  wheel::WheelModel driver;
  driver.id = "Driver";
  driver.fixed = true;
  driver.turning = true;
  driver.radius = GearOf(RandomSize(rng)).radius;
  driver.direction = rng.Range(0, 2) == 0 ? 1 : -1;
  const Vec2 half = kWheelArea * 0.5f;
  driver.home = {Uniform(rng, -half.x + driver.radius, half.x - driver.radius),
                 Uniform(rng, 2.0f, half.y - driver.radius)};
  d.fixed.push_back(driver);

  // Down the chain: each peg meshes the one before it by a clear margin that leaves the next
  // size down plainly apart.
  Vec2 last = driver.home;
  float lastRadius = driver.radius;
  int direction = -driver.direction;
  float heading = Uniform(rng, 0, 2 * std::numbers::pi_v<float>);
  for (int i = 0; i < plan.drops; ++i) {
    bool placed = false;
    for (int tries = 0; tries < 60 && !placed; ++tries) {
      const float mesh = Uniform(rng, 0.05f, 0.11f);
      const float angle = heading + Uniform(rng, -1.3f, 1.3f);
      const Vec2 p = Step(last, lastRadius + chain[static_cast<size_t>(i)].radius - mesh, angle);
      if (!RoomFor(d, p))
        continue;
      d.places.push_back(p);
      d.directions.push_back(direction);
      if (!Clean(d)) {
        d.places.pop_back();
        d.directions.pop_back();
        continue;
      }
      placed = true;
      heading = angle;
      last = p;
      lastRadius = chain[static_cast<size_t>(i)].radius;
      direction = -direction;
    }
    if (!placed)
      return false;
  }

  wheel::WheelModel finish;
  finish.id = "Finish";
  finish.fixed = true;
  finish.finish = true;
  finish.direction = direction;
  bool placed = false;
  for (int tries = 0; tries < 60 && !placed; ++tries) {
    finish.radius = GearOf(RandomSize(rng)).radius;
    const float mesh = Uniform(rng, 0.05f, 0.11f);
    finish.home =
        Step(last, lastRadius + finish.radius - mesh, heading + Uniform(rng, -1.3f, 1.3f));
    if (!InMachine(finish.home, finish.radius))
      continue;
    d.fixed.push_back(finish);
    if (Clean(d))
      placed = true;
    else
      d.fixed.pop_back();
  }
  if (!placed)
    return false;

  // Pegs beside the chain, near enough to it to tempt, turning whichever way keeps the picture
  // plain.
  for (int k = 0; k < plan.decoys; ++k) {
    bool put = false;
    for (int tries = 0; tries < 80 && !put; ++tries) {
      const Vec2 from =
          d.places[static_cast<size_t>(rng.Range(0, static_cast<int>(d.places.size())))];
      // One draw a statement: the order of a call's arguments is the compiler's to choose.
      const float distance = Uniform(rng, 1.4f, 2.6f);
      const float angle = Uniform(rng, 0, 2 * std::numbers::pi_v<float>);
      const Vec2 p = Step(from, distance, angle);
      if (!RoomFor(d, p))
        continue;
      const int first = rng.Range(0, 2) == 0 ? 1 : -1;
      for (int dir : {first, -first}) {
        d.places.push_back(p);
        d.directions.push_back(dir);
        if (Clean(d)) {
          put = true;
          break;
        }
        d.places.pop_back();
        d.directions.pop_back();
      }
    }
    if (!put)
      return false;
  }
  // The game's pegs alternate their turning way by index, so the ways must come out even.
  int balance = 0;
  for (int dir : d.directions)
    balance += dir < 0 ? 1 : -1;
  if (balance != 0 && balance != 1)
    return false;
  // Neither the pegs' numbers nor the tray's order may tell the chain's order.
  Shuffle(d.loose, rng);
  std::vector<size_t> order(d.places.size());
  for (size_t i = 0; i < order.size(); ++i)
    order[i] = i;
  Shuffle(order, rng);
  const std::vector<Vec2> places = d.places;
  const std::vector<int> directions = d.directions;
  for (size_t i = 0; i < order.size(); ++i) {
    d.places[i] = places[order[i]];
    d.directions[i] = directions[order[i]];
  }
  return true;
}

std::string Coord(Vec2 p) {
  return "[" + Number(p.x, 3) + ", " + Number(p.y, 3) + "]";
}

std::string LayoutText(const std::string& name, const std::string& templateName, const Draft& d) {
  std::vector<int> order;
  const wheel::BoardModel board = Board(d, &order);
  std::string text = "{\n  \"name\": \"" + name + "\",\n  \"template\": \"" + templateName +
                     "\",\n  \"wheels\": [\n";
  std::vector<std::string> wheels;
  for (const wheel::WheelModel& w : d.fixed) {
    WheelSize size = WheelSize::Small;
    for (WheelSize s : {WheelSize::Small, WheelSize::Medium, WheelSize::Large})
      if (SizeInfo(s).radius == w.radius)
        size = s;
    wheels.push_back("    {\"id\": \"" + w.id + "\", \"size\": \"" + SizeName(size) +
                     "\", \"fixed\": true, " + (w.turning ? "\"driving\": true, " : "") +
                     (w.finish ? "\"finish\": true, " : "") + "\"clockwise\": " +
                     (w.direction < 0 ? "true" : "false") + ", \"at\": " + Coord(w.home) + "}");
  }
  for (size_t i = 0; i < d.loose.size(); ++i)
    wheels.push_back("    {\"id\": \"Gear" + std::to_string(i + 1) + "\", \"size\": \"" +
                     SizeName(d.loose[i].size) + "\"}");
  for (size_t i = 0; i < wheels.size(); ++i)
    text += wheels[i] + (i + 1 < wheels.size() ? ",\n" : "\n");
  text += "  ],\n  \"places\": [\n";
  for (size_t i = 0; i < order.size(); ++i)
    text += "    {\"at\": " + Coord(d.places[static_cast<size_t>(order[i])]) + "}" +
            (i + 1 < order.size() ? ",\n" : "\n");
  return text + "  ]\n}\n";
}

// The loader and the solver's verdict on a written layout: its fewest drops, or -1.
int Prove(const std::string& text) {
  WheelLayout layout;
  std::string error;
  if (!TryLoad([&] { layout = ParseWheelLayout(AssetReader::FromText(text, "candidate")); },
               &error))
    return -1;
  const wheel::BoardModel board = WheelBoard(layout);
  if (!wheel::GeometryProblems(board).empty())
    return -1;
  const wheel::BoardAnalysis analysis = wheel::AnalyseBoard(board, 250000);
  if (analysis.capped || !analysis.solvable || !analysis.misleading.empty())
    return -1;
  return static_cast<int>(analysis.fewest.size());
}

}  // namespace

GeneratedLevels GenerateWheel(uint64_t seed, int levels) {
  GeneratedLevels out;
  out.folder = "content/wheel/layouts";
  out.catalogue = "content/catalogue/wheel.json";
  Random rng(seed);
  for (int level = 1; level <= std::min(levels, kLevelCount); ++level) {
    const std::string templateName =
        level == 1 ? std::string("WheelGame") : "WheelGame" + std::to_string(level);
    out.templates.push_back(templateName);
    const Kept* kept = nullptr;
    for (const Kept& k : kKept)
      if (k.level == level)
        kept = &k;
    if (kept) {
      out.kept.push_back(kept->file);
      continue;
    }
    const LevelPlan plan = PlanFor(level);
    for (;;) {
      Draft d;
      if (!Draw(plan, rng, d))
        continue;
      const std::string text = LayoutText(kNames[level], templateName, d);
      if (Prove(text) == plan.drops) {
        out.files[FilePrefix(level) + "layout.json"] = text;
        break;
      }
    }
  }
  return out;
}

}  // namespace tb::levelgen
