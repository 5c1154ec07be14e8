// Decrypter layouts: every piece can be brought into place from each start the random turn can
// give, the shortest win from the hardest start, and a board that looks linked up is always won
// (so the instruction tells the truth). The catalogue's template must have layouts behind it.
#include <string>

#include "content/decrypter/decrypter_content.h"
#include "content/decrypter/decrypter_layouts.h"
#include "engine/core/assets.h"
#include "games/decrypter/decrypter_solver.h"
#include "shell/catalogue.h"
#include "tools/level_check/level_check.h"

namespace tb {
namespace {

levelcheck::LevelResult CheckLayout(const DecrypterLayout& layout) {
  levelcheck::LevelResult r;
  r.level = layout.name;
  const DecrypterBoardModel board = DecrypterModel(layout);
  const DecrypterSolution solution = SolveBoard(board);
  if (!solution.solvable) {
    r.detail = solution.problem;
    return r;
  }
  if (auto misleading = FindMisleadingTurn(board)) {
    r.detail = "the picture misleads: with taps";
    for (size_t i = 0; i < misleading->taps.size(); ++i)
      r.detail += " " + layout.pieces[i].id + "x" + std::to_string(misleading->taps[i]);
    r.detail += misleading->won
                    ? " from the authored angles the board is won, but an arrow meets nothing or "
                      "is not answered, or a dot is not met"
                    : " from the authored angles every arrow meets an arrow or a dot, but the "
                      "board is not won";
    return r;
  }
  r.solvable = true;
  r.shortest = solution.worstTaps;
  r.detail = std::to_string(layout.pieces.size()) + " pieces, " + std::to_string(solution.starts) +
             " starts; hardest start (turns";
  for (int a : solution.worstStart)
    r.detail += " " + std::to_string(a * 60);
  r.detail += ") taps:";
  for (size_t i = 0; i < solution.worstPlan.size(); ++i)
    r.detail += " " + layout.pieces[i].id + "x" + std::to_string(solution.worstPlan[i]);
  return r;
}

std::vector<levelcheck::LevelResult> CheckDecrypter() {
  std::vector<levelcheck::LevelResult> results;
  for (const DecrypterLayout& layout : LoadDecrypterLayouts(DecrypterLayoutsFolder()))
    results.push_back(CheckLayout(layout));
  // Every layout sits in the one template; the catalogue must name it.
  const CatalogueRecords catalogue = LoadCatalogue(ContentPath("catalogue"));
  for (const std::string& name : catalogue[static_cast<size_t>(GameType::Decrypter)]->name) {
    if (name == kDecrypterTemplate)
      continue;
    levelcheck::LevelResult r;
    r.level = name;
    r.detail = std::string("the catalogue names it but the decrypter only builds \"") +
               kDecrypterTemplate + "\"";
    results.push_back(std::move(r));
  }
  return results;
}

const bool kRegistered = levelcheck::Register("decrypter", CheckDecrypter);

}  // namespace
}  // namespace tb
