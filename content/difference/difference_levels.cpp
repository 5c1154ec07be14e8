// Reading and checking the difference conveyor's content.
#include "content/difference/difference_levels.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/core/assets.h"
#include "engine/core/data_asset.h"
#include "games/difference/diff_rules.h"

namespace tb {

namespace {

// Turns the difference conveyor's JSON into a checked DifferenceLevels and cuts its pairs into
// levels. LoadDifferenceLevels opens a file and hands the reader to ReadDifferenceLevels, which
// checks the sizes, then the pairs, then the rows, and stops at the first bad field. A pair given
// by a change goes through ReadPartChange and then MakeOddPicture, which needs `normal` and `odd`
// already filled in and stores the made SVG text in the pair. DifferenceLevelCount and LevelPairs
// read no file: they slide a window of kAnswersToWin pairs over the list, so the order of pairs
// decides the levels.
std::string Whole(float v) {
  return std::to_string(static_cast<int>(v));
}

// "odd": {"part": id, and one of "remove": true, "recolour": [from, to], "move": [dx, dy],
// "swap": id of a part in the picture's <defs>}.
PartChange ReadPartChange(const AssetReader& odd) {
  odd.ExpectObject();
  odd.AllowOnly({"part", "remove", "recolour", "move", "swap"});
  PartChange c;
  c.part = odd.String("part");
  if (c.part.empty())
    odd.FailField("part", "is empty: name the part of the picture that changes");
  // Counts every change given instead of stopping at the first, so "remove" together with "move"
  // reaches 2 and is refused below.
  int kinds = 0;
  if (odd.Has("remove")) {
    ++kinds;
    // A false "remove" is refused rather than read as absent: it has already been counted as the
    // change.
    if (!odd.Bool("remove"))
      odd.FailField("remove", "must be true");
    c.kind = PartChange::Kind::Remove;
  }
  if (odd.Has("recolour")) {
    ++kinds;
    const std::vector<std::string> colours = odd.Strings("recolour");
    // The size is tested first, so the two entries are read only when both exist.
    if (colours.size() != 2 || colours[0].empty() || colours[1].empty() || colours[0] == colours[1])
      odd.FailField("recolour", "must be two different colours: the part's and its new one");
    c.kind = PartChange::Kind::Recolour;
    c.from = colours[0];
    c.to = colours[1];
  }
  if (odd.Has("move")) {
    ++kinds;
    const std::vector<float> by = odd.Floats("move");
    if (by.size() != 2 || (by[0] == 0 && by[1] == 0))
      odd.FailField("move", "must be a step [x, y] that is not [0, 0]");
    c.kind = PartChange::Kind::Move;
    c.dx = by[0];
    c.dy = by[1];
  }
  if (odd.Has("swap")) {
    ++kinds;
    c.kind = PartChange::Kind::Swap;
    c.with = odd.String("swap");
    if (c.with.empty() || c.with == c.part)
      odd.FailField("swap", "must name another part, kept in the picture's <defs>");
  }
  // With none given, `kind` would still be its default, Remove, and an entry holding only "part"
  // would delete that part.
  if (kinds != 1)
    odd.Fail("needs exactly one of \"remove\", \"recolour\", \"move\" and \"swap\"");
  return c;
}

// Fills p.oddSvg from the normal picture's file. `p.odd` is dereferenced unchecked, so call it
// only for a pair that has a change.
void MakeOddPicture(const AssetReader& item, DifferencePair& p,
                    const std::filesystem::path& sprites) {
  const std::filesystem::path file = sprites / (p.normal + ".svg");
  std::ifstream in(file, std::ios::binary);
  if (!in)
    item.FailField("normal", "no picture " + file.string() + " to make the odd one from");
  std::ostringstream text;
  text << in.rdbuf();
  std::string error;
  p.oddSvg = ApplyPartChange(text.str(), *p.odd, error);
  // Empty text is ApplyPartChange's only sign of failure; the reason is then in `error`.
  if (p.oddSvg.empty())
    item.FailField("odd", p.normal + ".svg: " + error);
}

}  // namespace

DifferenceLevels ReadDifferenceLevels(const AssetReader& asset) {
  return ReadDifferenceLevels(asset, AssetPath("sprites"));
}

DifferenceLevels ReadDifferenceLevels(const AssetReader& asset,
                                      const std::filesystem::path& sprites) {
  using L = DifferenceLevels;
  asset.ExpectObject();
  asset.AllowOnly({"pictureSize", "spacing", "pairs", "rows"});
  DifferenceLevels levels;
  levels.pictureSize = asset.Float("pictureSize");
  // Written as a negated "inside the range" so that NaN, which fails every comparison, is refused
  // too.
  if (!(levels.pictureSize >= L::kMinPicture && levels.pictureSize <= L::kMaxPicture))
    asset.Fail("field \"pictureSize\" must be from " + Whole(L::kMinPicture) + " to " +
               Whole(L::kMaxPicture));
  levels.spacing = asset.Float("spacing");
  // The limits are on the space left between copies, not on the spacing itself: pictures of 200
  // allow a spacing from 220 to 320.
  const float gap = levels.spacing - levels.pictureSize;
  if (!(gap >= L::kMinGap && gap <= L::kMaxGap))
    asset.Fail("field \"spacing\" must leave a gap of " + Whole(L::kMinGap) + " to " +
               Whole(L::kMaxGap) + " between copies of " + Whole(levels.pictureSize));

  const std::vector<AssetReader> pairs = asset.Items("pairs");
  if (pairs.empty())
    asset.Fail("field \"pairs\" needs at least one entry");
  std::set<std::string> names, made;
  for (const AssetReader& item : pairs) {
    item.ExpectObject();
    item.AllowOnly({"name", "normal", "wrong", "odd", "change"});
    DifferencePair p;
    p.name = item.String("name");
    if (p.name.empty())
      item.Fail("field \"name\" is empty");
    if (!names.insert(p.name).second)
      item.Fail("the name \"" + p.name + "\" is used twice");
    p.normal = item.String("normal");
    // Equal answers mean both keys or neither; exactly one must be there.
    if (item.Has("odd") == item.Has("wrong"))
      item.Fail("needs either \"wrong\" (a drawn odd picture) or \"odd\" (a change to make)");
    if (item.Has("odd")) {
      p.odd = ReadPartChange(item.Object("odd"));
      p.wrong = p.normal + "_odd";
      // The made picture's id comes from the normal one: a second pair would take the first's.
      if (!made.insert(p.wrong).second)
        item.FailField("odd", p.normal + " already gives another pair its odd picture");
    } else {
      p.wrong = item.String("wrong");
    }
    // Catches an empty `normal` before MakeOddPicture would look for a file called just ".svg".
    if (p.normal.empty() || p.wrong.empty())
      item.Fail("fields \"normal\" and \"wrong\" must name sprites");
    if (p.normal == p.wrong)
      item.Fail("field \"wrong\" names the same sprite as \"normal\": nothing to find");
    p.change = item.String("change");
    if (p.change.empty())
      item.Fail("field \"change\" is empty: say what differs");
    if (p.odd)
      MakeOddPicture(item, p, sprites);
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
    // The sign only gives the direction, so the limits apply to the size: -20 passes, while 0 and
    // -10 are refused.
    const float pace = std::fabs(r.speed);
    if (!(pace >= L::kMinSpeed && pace <= L::kMaxSpeed))
      item.Fail("field \"speed\" must be " + Whole(L::kMinSpeed) + " to " + Whole(L::kMaxSpeed) +
                " either way");
    levels.rows.push_back(r);
  }
  return levels;
}

// Each level starts one pair later and needs a full run. With a run of three, 5 pairs give 5 - 3 +
// 1 = 3 levels, and 2 pairs give one short level. Testing for too few pairs first keeps the
// unsigned subtraction from wrapping.
size_t DifferenceLevelCount(size_t pairs) {
  const auto run = static_cast<size_t>(difference::kAnswersToWin);
  return pairs == 0 ? 0 : (pairs < run ? 1 : pairs - run + 1);
}

// With 5 pairs and a run of three, level 2 gives pairs 2, 3 and 4; level 3 does not exist and
// gives an empty list. The cap on `end` matters for a list shorter than a run.
std::vector<DifferencePair> LevelPairs(const std::vector<DifferencePair>& pairs, size_t level) {
  if (level >= DifferenceLevelCount(pairs.size()))
    return {};
  const size_t end = std::min(pairs.size(), level + static_cast<size_t>(difference::kAnswersToWin));
  return {pairs.begin() + static_cast<long>(level), pairs.begin() + static_cast<long>(end)};
}

DifferenceLevels LoadDifferenceLevels(const std::filesystem::path& file) {
  return ReadDifferenceLevels(AssetReader(file));
}

std::filesystem::path DifferenceLevelsPath() {
  return ContentPath("difference/difference.json");
}

}  // namespace tb
