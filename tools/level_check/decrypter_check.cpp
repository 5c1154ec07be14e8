// Decrypter layouts: every piece can be brought into place from each start the random turn can
// give, the shortest win from the hardest start, and a board that looks linked up is always won
// (so the instruction tells the truth). The layouts play in file order, one template each, so the
// catalogue must name one template a layout.
#include <string>

#include "content/decrypter/decrypter_content.h"
#include "content/decrypter/decrypter_layouts.h"
#include "engine/core/assets.h"
#include "games/decrypter/decrypter_solver.h"
#include "tools/level_check/catalogue_order.h"
#include "tools/level_check/level_checks.h"

namespace tb {

levelcheck::LevelResult levelcheck::CheckDecrypterLayout(const DecrypterLayout& layout) {
  levelcheck::LevelResult r;
  r.level = layout.name;
  r.ordered = true;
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

namespace {

std::vector<levelcheck::LevelResult> CheckDecrypter() {
  std::vector<levelcheck::LevelResult> results;
  for (const DecrypterLayout& layout : LoadDecrypterLayouts(DecrypterLayoutsFolder())) {
    results.push_back(levelcheck::CheckDecrypterLayout(layout));
  }
  for (levelcheck::LevelResult& r :
       levelcheck::CheckOneLevelATemplate(GameType::Decrypter, results.size()))
    results.push_back(std::move(r));
  return results;
}

// A piece takes up to 5 taps: a board may be a piece and a half lighter than the one before.
const bool kRegistered = levelcheck::Register("decrypter", CheckDecrypter, nullptr, {8, 0});

}  // namespace
}  // namespace tb
