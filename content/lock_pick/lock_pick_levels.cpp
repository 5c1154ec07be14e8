// Reading and checking the lock pick's level data.
#include "content/lock_pick/lock_pick_levels.h"

#include <set>

#include "engine/core/assets.h"
#include "engine/core/data_asset.h"

namespace tb {

// Reads one lock file into LockPickLevels, checking each field as it goes, and applies the same
// reader to a whole folder. The pin count is read before the patterns because their indexes are
// checked against it. Each pattern is checked completely before it joins the list, and file order
// is kept. The folder functions add a rule no single file can check: two locks may not share a
// template name.
LockPickLevels ReadLockPickLevels(const AssetReader& asset) {
  asset.ExpectObject();
  asset.AllowOnly({"name", "pinsPerRow", "slideDistance", "patterns"});
  LockPickLevels levels;
  levels.name = asset.String("name");
  if (levels.name.empty())
    asset.Fail("field \"name\" is an empty template name");
  levels.pinsPerRow = asset.Int("pinsPerRow");
  if (levels.pinsPerRow < LockPickLevels::kMinPins || levels.pinsPerRow > LockPickLevels::kMaxPins)
    asset.Fail("field \"pinsPerRow\" must be from " + std::to_string(LockPickLevels::kMinPins) +
               " to " + std::to_string(LockPickLevels::kMaxPins));
  levels.slideDistance = asset.Float("slideDistance");
  // Written as a negated comparison so that NaN, which compares false with everything, is refused
  // too; a plain "<= 0" would let it through.
  if (!(levels.slideDistance > 0) || levels.slideDistance > LockPickLevels::kMaxSlide)
    asset.Fail("field \"slideDistance\" must be above 0 and at most " +
               std::to_string(static_cast<int>(LockPickLevels::kMaxSlide)));

  const std::vector<AssetReader> items = asset.Items("patterns");
  if (items.size() < 2)
    asset.Fail("field \"patterns\" needs at least two entries, one per row");
  // Shared by all patterns of this file, so a repeated name is caught wherever it stands; the same
  // name in another lock file is no clash.
  std::set<std::string> names;
  for (const AssetReader& item : items) {
    item.ExpectObject();
    item.AllowOnly({"name", "indexes"});
    LockPickPattern p;
    p.name = item.String("name");
    if (p.name.empty())
      item.Fail("field \"name\" is empty");
    // insert reports false in second when the name is already in the set, so one call both tests
    // and records it.
    if (!names.insert(p.name).second)
      item.Fail("the name \"" + p.name + "\" is used twice");
    p.indexes = item.Ints("indexes");
    // An empty pattern would start no slide, and the first slide's end is what unlocks the pins.
    if (p.indexes.empty())
      item.Fail("field \"indexes\" is empty");
    // Fresh for each pattern, so two patterns may move the same pin. With repeats refused, its
    // size is the number of pins moved: in a 5-pin row {1, 3} gives 2 and passes, while {0, 1, 2,
    // 3, 4} gives 5 and is refused.
    std::set<int> seen;
    for (int i : p.indexes) {
      // Indexes count from 0, so a 5-pin row takes 0 to 4.
      if (i < 0 || i >= levels.pinsPerRow)
        item.Fail("index " + std::to_string(i) + " is not a pin of a " +
                  std::to_string(levels.pinsPerRow) + "-pin row");
      // A pin moved twice at once would run two slides against each other.
      if (!seen.insert(i).second)
        item.Fail("index " + std::to_string(i) + " is listed twice");
    }
    // A row whose every pin starts down is open before the first tap.
    if (static_cast<int>(seen.size()) == levels.pinsPerRow)
      item.Fail("field \"indexes\" moves every pin of the row down, so the row starts open");
    // p is moved from here and must not be read afterwards; names keeps its own copy of the name.
    levels.patterns.push_back(std::move(p));
  }
  return levels;
}

LockPickLevels LoadLockPickLevels(const std::filesystem::path& file) {
  return ReadLockPickLevels(AssetReader(file));
}

kit::LevelFolder<LockPickLevels> ReadLockPickLevelFolder(const std::filesystem::path& folder) {
  return kit::ReadLevelFolder<LockPickLevels>(
      folder,
      {ReadLockPickLevels,
       "holds no lock",
       {{"name", [](const LockPickLevels& l) { return l.name; }, "is used by another lock"}}});
}

std::vector<LockPickLevels> LoadLockPickLevelSets(const std::filesystem::path& folder) {
  return ReadLockPickLevelFolder(folder).All();
}

std::filesystem::path LockPickLevelsFolder() {
  return ContentPath("lock_pick/locks");
}

}  // namespace tb
