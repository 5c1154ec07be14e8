// The decrypter's solver: a layout reduced to what the in-place test reads, the shortest number
// of taps that wins it from any start the random turn can give, and a search for a board
// picture that looks linked up but is not won (or the other way round).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace tb {

// One piece: items sit at their piece's centre and do not move when it turns, so whether a
// piece is in place depends on its own angle only.
struct DecrypterPieceModel {
  std::string id;
  Vec2 centre;
  std::vector<Vec2> markOffsets;  // from the centre, with the piece at angle 0 and scale 1
  float authoredAngle = 0;        // degrees, counter-clockwise
  std::vector<int> neighbours;    // indices of DecrypterBoardModel::Target
};

struct DecrypterBoardModel {
  std::vector<DecrypterPieceModel> pieces;
  std::vector<Vec2> fixedMarks;  // marks that never turn
  // Targets are the pieces' centres, then the fixed marks.
  size_t TargetCount() const { return pieces.size() + fixedMarks.size(); }
  Vec2 Target(size_t index) const;
};

// The marks of `piece` resting at `degrees`.
std::vector<Vec2> MarkPositionsAt(const DecrypterPieceModel& piece, float degrees);
bool PieceInPlaceAt(const DecrypterBoardModel& board, size_t piece, float degrees);
// The angles the random start turn can give a piece authored at `authoredDegrees`, in the order
// of the drawn number.
std::vector<float> StartAngles(float authoredDegrees);
// Taps from resting at `degrees` until the piece is in place after a tap ends, counting at least
// `minTaps` (0: in place already counts); -1 when no number of taps up to kMaxTapsPerPiece does.
inline constexpr int kMaxTapsPerPiece = 12;
int TapsUntilInPlace(const DecrypterBoardModel& board, size_t piece, float degrees, int minTaps);

struct DecrypterSolution {
  bool solvable = false;
  int worstTaps = -1;           // the shortest win from the hardest start
  std::vector<int> worstStart;  // that start: the drawn number per piece
  std::vector<int> worstPlan;   // taps per piece that win from it
  long long starts = 0;         // how many different starts there are
  std::string problem;          // why it cannot be solved
};
// Walks every start (the drawn number of each piece). A check runs only when a turn ends, so a
// start with every piece already in place still needs a tap, and then that piece must come back
// into place.
DecrypterSolution SolveBoard(const DecrypterBoardModel& board);

// The thing an arrow at `markIndex` of `piece` resting at `degrees` points at: the nearest
// target within the pointing tolerance, or -1.
int ArrowTarget(const DecrypterBoardModel& board, size_t piece, size_t markIndex, float degrees);
// A board picture that does not tell the truth: with `taps` on each piece from its authored
// angle (0 to 5), the board is won but does not look linked up, or looks linked up (every arrow
// meets an arrow pointing back or a fixed mark, and every fixed mark is met) but is not won.
struct DecrypterMisleadingTurn {
  std::vector<int> taps;
  bool won = false;
};
std::optional<DecrypterMisleadingTurn> FindMisleadingTurn(const DecrypterBoardModel& board);

}  // namespace tb
