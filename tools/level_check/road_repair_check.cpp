// Road repair levels: every shipped layout is proven solvable from any start its random draws can
// deal, with the taps that always suffice.
//
// A start turns every tile to a random quarter and deals a random kind to every tile the layout
// leaves open. Any tile can be turned to any quarter, so the turns never stop a win: a layout can
// be solved from every start exactly when every deal of kinds leaves a road joining the markers
// (road_repair_solver.h). The figure reported as "shortest" is the taps that solve the worst
// start: along the road that is cheapest at its worst, 1 tap per straight and 3 per curve. The
// detail names that road's tiles that must be right, and the hardest start the search found
// (equal to the figure when the bound is reached). The layouts play in file order, one template
// each, so the catalogue must name one template a layout.
#include <string>

#include "content/road_repair/road_matrix_loader.h"
#include "content/road_repair/road_repair_content.h"
#include "games/road_repair/road_repair_solver.h"
#include "tools/level_check/catalogue_order.h"
#include "tools/level_check/level_checks.h"

namespace tb::levelcheck {

LevelResult CheckRoadRepairLayout(const RoadMatrix& layout) {
  road::LayoutCodes codes{};
  for (size_t k = 0; k < codes.size(); ++k)
    codes[k] = layout.matrix[k];
  const road::LayoutProof proof = road::ProveLayout(codes, layout.startIndex, layout.endIndex);
  LevelResult r;
  r.level = layout.name;
  r.solvable = proof.solvable;
  if (!proof.solvable) {
    r.detail = proof.reason;
  } else {
    r.shortest = proof.worstTaps;
    const bool reached = proof.hardestStartTaps == proof.worstTaps;
    r.detail = std::string("(taps at the worst start") +
               (reached ? ", a start needing them was found"
                        : " at most; the hardest start found needs " +
                              std::to_string(proof.hardestStartTaps)) +
               "; " + std::to_string(proof.tilesToSet) + " tiles must be right; " +
               (proof.fixedRoad ? "road of fixed tiles" : "every deal tried") + ")";
  }
  r.ordered = true;
  return r;
}

namespace {

std::vector<LevelResult> CheckRoadRepair() {
  std::vector<LevelResult> results;
  for (const RoadMatrix& layout : LoadRoadMatrices(RoadMatricesFolder())) {
    results.push_back(CheckRoadRepairLayout(layout));
  }
  for (LevelResult& r : CheckOneLevelATemplate(GameType::RoadRepair, results.size()))
    results.push_back(std::move(r));
  return results;
}

// A few taps more or less is one curve; a fall of a fifth is a shorter road.
const bool kRegistered = Register("road_repair", CheckRoadRepair, nullptr, {3, 20});

}  // namespace

}  // namespace tb::levelcheck
