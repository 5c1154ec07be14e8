// Reading and checking the boolean stacking variants.
#include "content/boolean/boolean_variants.h"

#include <set>

#include "engine/core/assets.h"

namespace tb {

namespace {

// "#.../.#../..#./...#" to 16 cells, or an explanation of what is wrong.
bool ParsePicture(const std::string& text, std::vector<bool>& cells, std::string& problem) {
  cells.clear();
  int rows = 1, inRow = 0;
  for (char c : text) {
    if (c == '/') {
      // A row of the wrong length ends the scan with inRow still wrong, so the shape check after
      // the loop refuses it. For "#../" inRow is 3 at the slash.
      if (inRow != kBooleanGrid)
        break;
      ++rows;
      inRow = 0;
      continue;
    }
    if (c != '#' && c != '.') {
      // An illegal character is reported by itself, but only if the rows before it had the right
      // length; otherwise the shape message comes first.
      problem = "'";  // built in steps: GCC 12 misreads a chained concatenation at -O2
      problem += c;
      problem += "' is neither '#' (lit) nor '.' (clear)";
      return false;
    }
    cells.push_back(c == '#');
    ++inRow;
  }
  // The last row has no '/' after it, so its length is checked only here. Empty text gives 1 row
  // of 0 cells, and a trailing '/' gives 5 rows with inRow 0; both are refused.
  if (rows != kBooleanGrid || inRow != kBooleanGrid ||
      cells.size() != static_cast<size_t>(kBooleanCells)) {
    problem = "a picture is 4 rows of 4 cells joined by '/'";
    return false;
  }
  return true;
}

}  // namespace

BooleanVariant ParseBooleanVariant(const AssetReader& reader) {
  reader.ExpectObject();
  reader.AllowOnly({"name", "rule", "boolItems"});
  BooleanVariant v;
  v.source = reader.Source();
  v.item.name = reader.String("name");
  if (v.item.name.empty())
    reader.FailField("name", "empty variant name");
  const std::string rule = reader.String("rule");
  if (!boolean::ParseRule(rule, v.item.rule))
    reader.FailField("rule", "\"" + rule + "\" is not one of \"either\", \"both\", \"justOne\"");
  const std::vector<std::string> rows = reader.Strings("boolItems");
  // This must come before the join check: BooleanRows and BooleanTarget read a missing picture as
  // pattern 0 instead of failing.
  if (rows.size() != static_cast<size_t>(BooleanItem::kTargetRow + 1))
    reader.FailField("boolItems", "needs 7 pictures: rows 0 to 5 for the pieces, then the target");
  for (size_t i = 0; i < rows.size(); ++i) {
    BooleanItem::BoolData row;
    std::string problem;
    if (!ParsePicture(rows[i], row.boolArray, problem))
      reader.FailField(("boolItems[" + std::to_string(i) + "]").c_str(), problem);
    // File order is kept, so an index in boolItems is also the row number used in the joins and
    // messages below.
    v.item.boolItems.push_back(std::move(row));
  }
  // The winning stack shows each picture made from the two below it: a picture that is not
  // would show a player who reads the pictures a wrong stack, and the right one as wrong.
  const std::array<boolean::Pattern, boolean::kPieces> pieces = BooleanRows(v.item);
  struct Join {
    size_t above, left, right;
  };
  // Pictures 0 and 1 must make 4, 2 and 3 must make 5, and 4 and 5 must make the target, 6.
  for (const Join& j : {Join{4, 0, 1}, Join{5, 2, 3}, Join{6, 4, 5}}) {
    // The target is not among the six patterns in pieces, so indexing that array with its row
    // would run past the end.
    const boolean::Pattern above =
        j.above == BooleanItem::kTargetRow ? BooleanTarget(v.item) : pieces[j.above];
    if (boolean::Combine(v.item.rule, pieces[j.left], pieces[j.right]) != above)
      reader.FailField("boolItems[" + std::to_string(j.above) + "]",
                       "is not pictures " + std::to_string(j.left) + " and " +
                           std::to_string(j.right) + " joined by the rule \"" +
                           boolean::RuleName(v.item.rule) + "\"");
  }
  return v;
}

kit::LevelFolder<BooleanVariant> ReadBooleanVariants(const std::filesystem::path& folder) {
  return kit::ReadLevelFolder<BooleanVariant>(
      folder, {ParseBooleanVariant,
               "no variants",
               {{"name", [](const BooleanVariant& l) { return l.item.name; },
                 "is used by another variant"}}});
}

std::vector<BooleanVariant> LoadBooleanVariants(const std::filesystem::path& folder) {
  return ReadBooleanVariants(folder).All();
}

std::filesystem::path BooleanVariantsFolder() {
  return ContentPath("boolean/variants");
}

std::array<boolean::Pattern, boolean::kPieces> BooleanRows(const BooleanItem& item) {
  std::array<boolean::Pattern, boolean::kPieces> rows{};
  // Stops after the six pieces, leaving out the target in row 6; rows the item lacks stay 0.
  for (size_t i = 0; i < rows.size() && i < item.boolItems.size(); ++i)
    rows[i] = boolean::PatternOf(item.boolItems[i].boolArray);
  return rows;
}

boolean::Pattern BooleanTarget(const BooleanItem& item) {
  return item.boolItems.size() > BooleanItem::kTargetRow
             ? boolean::PatternOf(item.boolItems[BooleanItem::kTargetRow].boolArray)
             : 0;
}

}  // namespace tb
