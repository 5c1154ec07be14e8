// Boolean stacking variants: of every way to lay the six pieces in the six slots, the ones whose
// pictures follow the variant's rule are exactly the ones the game counts as won (by the rows it
// deals), and there is at least one. So a player who reasons from the pictures always wins, and
// no win looks wrong. The catalogue's template must have the variants behind it.
#include <string>

#include "content/boolean/boolean_content.h"
#include "content/boolean/boolean_variants.h"
#include "engine/core/assets.h"
#include "games/boolean/boolean_rules.h"
#include "tools/level_check/bands.h"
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
  r.shortest = boolean::kPieces;
  r.detail = std::string("rule \"") + boolean::RuleName(v.item.rule) + "\", " +
             std::to_string(proof.pictureWins) +
             " of 720 arrangements follow it, the same ones the game counts as won";
  return r;
}

std::vector<levelcheck::LevelResult> CheckBoolean() {
  std::vector<levelcheck::LevelResult> results;
  const std::vector<BooleanVariant> variants = LoadBooleanVariants(BooleanVariantsFolder());
  for (const BooleanVariant& v : variants)
    results.push_back(CheckVariant(v));
  for (levelcheck::LevelResult& r :
       levelcheck::CheckBands({GameType::Boolean, kBooleanTiers, BooleanTemplateName,
                               [&](int band) { return BooleanTier(variants, band).empty(); },
                               "variant", "boolean stacking"}))
    results.push_back(std::move(r));
  return results;
}

const bool kRegistered = levelcheck::Register("boolean", CheckBoolean);

}  // namespace
}  // namespace tb
