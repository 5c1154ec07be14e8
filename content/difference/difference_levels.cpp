// Reading and checking the difference conveyor's content.
#include "content/difference/difference_levels.h"

#include <cmath>
#include <set>

#include "engine/core/assets.h"
#include "engine/core/data_asset.h"

namespace tb {

namespace {

// Drops the fraction for shorter messages. The limits are whole numbers, but a picture size of
// 200.5 is reported as 200.
std::string Whole(float v) {
  return std::to_string(static_cast<int>(v));
}

}  // namespace

DifferenceLevels ReadDifferenceLevels(const AssetReader& asset) {
  using L = DifferenceLevels;
  asset.ExpectObject();
  asset.AllowOnly({"pictureSize", "spacing", "pairs", "rows"});
  DifferenceLevels levels;
  levels.pictureSize = asset.Float("pictureSize");
  // Written as a negated range test so that a NaN, which fails every comparison, is refused too.
  // The spacing and speed checks below do the same.
  if (!(levels.pictureSize >= L::kMinPicture && levels.pictureSize <= L::kMaxPicture))
    asset.Fail("field \"pictureSize\" must be from " + Whole(L::kMinPicture) + " to " +
               Whole(L::kMaxPicture));
  levels.spacing = asset.Float("spacing");
  // The limits apply to the gap, not to the spacing itself: pictures of 240 allow a spacing from
  // 260 to 360.
  const float gap = levels.spacing - levels.pictureSize;
  if (!(gap >= L::kMinGap && gap <= L::kMaxGap))
    asset.Fail("field \"spacing\" must leave a gap of " + Whole(L::kMinGap) + " to " +
               Whole(L::kMaxGap) + " between copies of " + Whole(levels.pictureSize));

  const std::vector<AssetReader> pairs = asset.Items("pairs");
  if (pairs.empty())
    asset.Fail("field \"pairs\" needs at least one entry");
  // Only pair names must be unique; two pairs may share a sprite.
  std::set<std::string> names;
  for (const AssetReader& item : pairs) {
    item.ExpectObject();
    item.AllowOnly({"name", "normal", "wrong", "change"});
    DifferencePair p;
    p.name = item.String("name");
    if (p.name.empty())
      item.Fail("field \"name\" is empty");
    if (!names.insert(p.name).second)
      item.Fail("the name \"" + p.name + "\" is used twice");
    p.normal = item.String("normal");
    p.wrong = item.String("wrong");
    if (p.normal.empty() || p.wrong.empty())
      item.Fail("fields \"normal\" and \"wrong\" must name sprites");
    // Catches equal sprite names only. Two differently named sprites that look alike pass here and
    // are found by PairProblems, which compares their pixels.
    if (p.normal == p.wrong)
      item.Fail("field \"wrong\" names the same sprite as \"normal\": nothing to find");
    p.change = item.String("change");
    if (p.change.empty())
      item.Fail("field \"change\" is empty: say what differs");
    levels.pairs.push_back(std::move(p));
  }

  const std::vector<AssetReader> rows = asset.Items("rows");
  if (rows.empty() || static_cast<int>(rows.size()) > L::kMaxRows)
    asset.Fail("field \"rows\" needs 1 to " + std::to_string(L::kMaxRows) + " entries");
  for (const AssetReader& item : rows) {
    item.ExpectObject();
    item.AllowOnly({"speed"});
    DifferenceRow r;
    r.speed = item.Float("speed");
    // The sign is just the direction, so the limits apply to the size: -60 passes as 60, while 0
    // fails because the row would stand still.
    const float pace = std::fabs(r.speed);
    if (!(pace >= L::kMinSpeed && pace <= L::kMaxSpeed))
      item.Fail("field \"speed\" must be " + Whole(L::kMinSpeed) + " to " + Whole(L::kMaxSpeed) +
                " either way");
    levels.rows.push_back(r);
  }
  return levels;
}

// Adds no checks of its own, so a file on disk and a reader passed in directly meet the same
// rules.
DifferenceLevels LoadDifferenceLevels(const std::filesystem::path& file) {
  return ReadDifferenceLevels(AssetReader(file));
}

std::filesystem::path DifferenceLevelsPath() {
  return ContentPath("difference/difference.json");
}

}  // namespace tb
