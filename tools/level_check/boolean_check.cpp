// Boolean stacking variants: of every way to lay the six pieces in the six slots, the ones whose
// pictures follow the variant's rule are exactly the ones the game counts as won (by the rows it
// deals), and there is at least one. So a player who reasons from the pictures always wins, and
// no win looks wrong. Each variant is graded by the links its pictures allow (a piece that could
// lie under a picture by its cells alone), and the catalogue names one template per variant, in
// file order. `tb_level_check boolean FILE` checks a variant before it ships.
#include <algorithm>
#include <string>

#include "content/boolean/boolean_content.h"
#include "content/boolean/boolean_variants.h"
#include "engine/core/assets.h"
#include "games/boolean/boolean_rules.h"
#include "shell/catalogue.h"
#include "tools/level_check/level_check.h"

namespace tb {
namespace {

std::string Describe(const boolean::Arrangement& a) {
  std::string out;
  for (size_t s = 0; s < a.size(); ++s)
    out += (s ? ", slot " : "slot ") + std::to_string(s) + " row " + std::to_string(a[s]);
  return out;
}

levelcheck::LevelResult CheckVariant(const BooleanVariant& v) {
  levelcheck::LevelResult r;
  r.level = v.item.name;
  r.ordered = true;
  const boolean::VariantProof proof =
      boolean::ProveVariant(BooleanRows(v.item), BooleanTarget(v.item), v.item.rule);
  if (proof.disagreement) {
    const bool won = boolean::IndexWin(*proof.disagreement);
    r.detail = std::string("the pictures mislead: with ") + Describe(*proof.disagreement) +
               (won ? " the game is won but the pictures do not follow the rule"
                    : " the pictures follow the rule but the game is not won");
    return r;
  }
  if (proof.pictureWins == 0) {
    r.detail = "no arrangement follows the rule";
    return r;
  }
  r.solvable = true;
  r.shortest = boolean::PictureLinks(BooleanRows(v.item), BooleanTarget(v.item), v.item.rule);
  r.detail = std::string("links the pictures allow; rule \"") + boolean::RuleName(v.item.rule) +
             "\", " + std::to_string(proof.pictureWins) +
             " of 720 arrangements follow it, the same ones the game counts as won";
  return r;
}

std::vector<levelcheck::LevelResult> CheckBoolean() {
  std::vector<levelcheck::LevelResult> results;
  const std::vector<BooleanVariant> variants = LoadBooleanVariants(BooleanVariantsFolder());
  for (const BooleanVariant& v : variants)
    results.push_back(CheckVariant(v));
  // The catalogue rotates through one template per variant, in the variants' order.
  const CatalogueRecords catalogue = LoadCatalogue(ContentPath("catalogue"));
  const std::vector<std::string>& names = catalogue[static_cast<size_t>(GameType::Boolean)]->name;
  for (size_t i = 0; i < std::max(names.size(), variants.size()); ++i) {
    const std::string expected = i < variants.size() ? BooleanTemplateName(i) : "(none)";
    const std::string named = i < names.size() ? names[i] : "(none)";
    if (expected == named)
      continue;
    levelcheck::LevelResult r;
    r.level = i < variants.size() ? variants[i].item.name : named;
    r.detail = "the catalogue's template " + std::to_string(i + 1) + " is \"" + named +
               "\" but the variants give \"" + expected + "\"";
    results.push_back(std::move(r));
  }
  return results;
}

std::vector<levelcheck::LevelResult> CheckFile(const std::string& file) {
  return {CheckVariant(ParseBooleanVariant(AssetReader(file)))};
}

const bool kRegistered = levelcheck::Register("boolean", CheckBoolean, CheckFile, {1, 0});

}  // namespace
}  // namespace tb
