// Lock pick locks: two start patterns a lock, one a row, so a lock's worst start is exactly the
// taps both rows need. Locks climb from the first hand-made one to the longest rows a plate
// holds; the other hand-made locks join the climb where their worst start falls. Rows grow with
// the taps: 4 pins to 7 taps, 6 pins to 11, then 7.
#include <algorithm>
#include <map>
#include <set>
#include <stdexcept>

#include "content/lock_pick/lock_pick_levels.h"
#include "engine/core/data_asset.h"
#include "games/lock_pick/lock_pick_rules.h"
#include "tools/level_check/level_checks.h"
#include "tools/level_gen/level_gen.h"

namespace tb::levelgen {
namespace {

// Locks play in file name order, so a made lock is named by its place among all of them: before
// the long hand-made lock "lock_pick_game_02.json" (digits sort before "long"), after it
// "lock_pick_game_long_30.json", rows as long as its own.
constexpr const char* kBeforeLong = "lock_pick_game_";
constexpr const char* kAfterLong = "lock_pick_game_long_";
constexpr int kHardest = 13;  // 7 and 6 taps: no other 7-pin start takes 7

int PinsFor(int taps) {
  return taps <= 7 ? 4 : taps <= 11 ? 6 : 7;
}

std::string PatternName(const std::vector<int>& pins) {
  std::string name = pins.size() == 1 ? "pin" : "pins";
  for (size_t i = 0; i < pins.size(); ++i)
    name += (i == 0 ? " " : i + 1 == pins.size() ? " and " : ", ") + std::to_string(pins[i] + 1);
  return name;
}

// Every start pattern of a row, by the taps that open it.
std::map<int, std::vector<std::vector<int>>> PatternsByTaps(int pins) {
  std::map<int, std::vector<std::vector<int>>> out;
  for (lockpick::RowMask down = 1; down < lockpick::AllDown(pins); ++down) {
    const auto solution = lockpick::ShortestSolution(pins, down);
    if (!solution || solution->empty())
      continue;
    std::vector<int> indexes;
    for (int i = 0; i < pins; ++i)
      if (down & (lockpick::RowMask{1} << i))
        indexes.push_back(i);
    out[static_cast<int>(solution->size())].push_back(indexes);
  }
  return out;
}

struct Lock {
  std::string name;
  int figure = 0;
  nlohmann::ordered_json json;  // a made lock's file
  bool handMade = false;
};

void Generate(Context& context) {
  const auto folder = context.content / "lock_pick" / "locks";
  RemoveGenerated(folder, kBeforeLong);
  RemoveGenerated(folder, kAfterLong);
  std::vector<Lock> handMade;
  std::set<std::string> seen;  // pins and both patterns
  for (const LockPickLevels& lock : LoadLockPickLevelSets(folder)) {
    const levelcheck::LevelResult r = levelcheck::CheckLockPickLock(lock).back();
    if (!r.solvable)
      throw std::runtime_error("the hand-made lock " + lock.name + " fails: " + r.detail);
    handMade.push_back({lock.name, r.shortest, {}, true});
  }
  int last = handMade.front().figure;
  std::vector<Lock> made;
  for (int n = 0; n < kGeneratedLevels; ++n) {
    const int target =
        std::max(last, Target(handMade.front().figure, kHardest, n, kGeneratedLevels));
    const int pins = PinsFor(target);
    const auto byTaps = PatternsByTaps(pins);
    const int most = byTaps.rbegin()->first;
    const auto file = CandidateFile();
    bool kept = false;
    for (int attempt = 0; attempt < kMostAttempts && !kept; ++attempt) {
      const int a = context.random.Range((target + 1) / 2, std::min(most, target - 1) + 1);
      const int b = target - a;
      if (!byTaps.count(a) || !byTaps.count(b))
        continue;
      const auto& as = byTaps.at(a);
      const auto& bs = byTaps.at(b);
      const std::vector<int> first =
          as[static_cast<size_t>(context.random.Range(0, static_cast<int>(as.size())))];
      const std::vector<int> second =
          bs[static_cast<size_t>(context.random.Range(0, static_cast<int>(bs.size())))];
      if (first == second)
        continue;
      const std::string key =
          std::to_string(pins) + nlohmann::ordered_json(std::minmax(first, second)).dump();
      if (seen.count(key))
        continue;
      nlohmann::ordered_json json;
      json["name"] = "LockPickCandidate";  // named by its place once every lock is made
      json["pinsPerRow"] = pins;
      json["slideDistance"] = 120;
      json["patterns"] = {{{"name", PatternName(first)}, {"indexes", first}},
                          {{"name", PatternName(second)}, {"indexes", second}}};
      WriteJson(file, json);
      const levelcheck::LevelResult r =
          levelcheck::CheckLockPickLock(LoadLockPickLevels(file)).back();
      if (!r.solvable || r.shortest != target)
        continue;
      seen.insert(key);
      made.push_back({"", r.shortest, json, false});
      last = r.shortest;
      kept = true;
    }
    std::filesystem::remove(file);
    if (!kept)
      throw std::runtime_error("no lock of " + std::to_string(target) + " taps");
  }
  // The first hand-made lock opens the game; each other one goes before the first made lock
  // that is at least as hard. Each lock is its template, named after its place.
  std::vector<Lock> order{handMade.front()};
  std::vector<Lock> rest(handMade.begin() + 1, handMade.end());
  std::stable_sort(rest.begin(), rest.end(),
                   [](const Lock& x, const Lock& y) { return x.figure < y.figure; });
  size_t next = 0;
  for (const Lock& lock : made) {
    while (next < rest.size() && rest[next].figure <= lock.figure)
      order.push_back(rest[next++]);
    order.push_back(lock);
  }
  while (next < rest.size())
    order.push_back(rest[next++]);
  bool afterLong = false;
  std::vector<std::string> names;
  for (size_t i = 0; i < order.size(); ++i) {
    Lock& lock = order[i];
    const int place = static_cast<int>(i) + 1;
    if (lock.handMade) {  // as it stands
      afterLong = afterLong || i > 0;
      names.push_back(lock.name);
      continue;
    }
    lock.name = "LockPickGame" + std::to_string(place);
    lock.json["name"] = lock.name;
    const auto file = folder / NumberedFile(afterLong ? kAfterLong : kBeforeLong, place);
    WriteJson(file, lock.json);
    Report("lock_pick", levelcheck::CheckLockPickLock(LoadLockPickLevels(file)).back());
    names.push_back(lock.name);
  }
  // The files' name order must be the order just made, or the game would play another.
  std::vector<std::string> byFile;
  for (const LockPickLevels& lock : LoadLockPickLevelSets(folder))
    byFile.push_back(lock.name);
  if (byFile != names)
    throw std::runtime_error("the lock files do not sort in the order of play");
  SetCatalogueNames(context.content, "lock_pick.json", names);
}

const bool kRegistered = Register("lock_pick", Generate);

}  // namespace
}  // namespace tb::levelgen
