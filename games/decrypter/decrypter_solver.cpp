// The decrypter's solver over every random start, and the linked-picture search.
#include "games/decrypter/decrypter_solver.h"

#include <algorithm>
#include <array>
#include <functional>

#include "games/decrypter/decrypter_rules.h"

namespace tb {

namespace {

// Searches whole boards by brute force, from tables filled per piece first so that the walks
// themselves do no geometry. SolveBoard tabulates tap counts for each start turn, then counts
// through the combinations of starts for the one that needs the most taps. FindMisleadingTurn
// tabulates what each arrow meets at six rest angles and backtracks over them, first for boards
// that look linked but are not won, then for the reverse. Both step angles through AngleAfterTap,
// so the snap near a full turn is part of their results.
constexpr int kStartChoices = kScrambleEnd - kScrambleMin;
constexpr int kRestAngles = 6;  // a tap turns 60 degrees

float RestAngle(float authored, int taps) {
  // Taps are replayed one by one because the snap can shift later angles: authored at 52, the
  // fifth tap reaches 352 and rests at 0.
  float a = NormalizeAngle(authored);
  for (int i = 0; i < taps; ++i)
    a = AngleAfterTap(a);
  return a;
}

}  // namespace

Vec2 DecrypterBoardModel::Target(size_t index) const {
  // With three pieces, index 4 is fixedMarks[1]. The caller keeps the index below TargetCount().
  return index < pieces.size() ? pieces[index].centre : fixedMarks[index - pieces.size()];
}

std::vector<Vec2> MarkPositionsAt(const DecrypterPieceModel& piece, float degrees) {
  std::vector<Vec2> marks;
  for (const Vec2& offset : piece.markOffsets)
    marks.push_back(piece.centre + RotateDeg(offset, degrees));
  return marks;
}

bool PieceInPlaceAt(const DecrypterBoardModel& board, size_t piece, float degrees) {
  const DecrypterPieceModel& p = board.pieces[piece];
  std::vector<Vec2> targets;
  for (int n : p.neighbours)
    targets.push_back(board.Target(static_cast<size_t>(n)));
  return InPlace(p.centre, MarkPositionsAt(p, degrees), targets);
}

std::vector<float> StartAngles(float authoredDegrees) {
  std::vector<float> out;
  // Entry 0 belongs to the draw kScrambleMin, so the draw is the entry's index plus kScrambleMin.
  // A piece authored at 0 gets 60, 120, 180 and 240.
  for (int a = kScrambleMin; a < kScrambleEnd; ++a)
    out.push_back(NormalizeAngle(authoredDegrees + kTurnPerTapDegrees * static_cast<float>(a)));
  return out;
}

int TapsUntilInPlace(const DecrypterBoardModel& board, size_t piece, float degrees, int minTaps) {
  float a = degrees;
  // The angle is tested before each tap, so the count returned is the smallest allowed. A piece at
  // 60 that is in place only at 0 passes 120, 180, 240 and 300 and returns 5.
  for (int taps = 0; taps <= kMaxTapsPerPiece; ++taps) {
    if (taps >= minTaps && PieceInPlaceAt(board, piece, a))
      return taps;
    a = AngleAfterTap(a);
  }
  return -1;
}

DecrypterSolution SolveBoard(const DecrypterBoardModel& board) {
  DecrypterSolution out;
  const size_t n = board.pieces.size();
  if (n == 0) {
    out.problem = "no pieces";
    return out;
  }
  // Per piece and drawn number: taps to be in place (0 allowed), and at least one tap.
  std::vector<std::array<int, kStartChoices>> anyTaps(n), someTaps(n);
  for (size_t i = 0; i < n; ++i) {
    const std::vector<float> starts = StartAngles(board.pieces[i].authoredAngle);
    for (int s = 0; s < kStartChoices; ++s) {
      const float start = starts[static_cast<size_t>(s)];
      anyTaps[i][static_cast<size_t>(s)] = TapsUntilInPlace(board, i, start, 0);
      someTaps[i][static_cast<size_t>(s)] = TapsUntilInPlace(board, i, start, 1);
      // One failing start of one piece rejects the whole board. Past this check no -1 is left in
      // either table, so the sums and comparisons below need no test for it.
      if (anyTaps[i][static_cast<size_t>(s)] < 0 || someTaps[i][static_cast<size_t>(s)] < 0) {
        out.problem = "piece \"" + board.pieces[i].id + "\" never points at all its neighbours " +
                      "when it starts turned by " +
                      std::to_string((s + kScrambleMin) * static_cast<int>(kTurnPerTapDegrees)) +
                      " degrees";
        return out;
      }
    }
  }

  // Every start, as a counter in base kStartChoices.
  std::vector<int> start(n, 0);
  out.worstTaps = -1;
  out.starts = 0;
  for (;;) {
    // The walk visits kStartChoices to the power n starts, so three pieces give 64 and each
    // further piece multiplies the work by four.
    ++out.starts;
    int sum = 0;
    for (size_t i = 0; i < n; ++i)
      sum += anyTaps[i][static_cast<size_t>(start[i])];
    // Already in place everywhere: the cheapest piece turns until it is back in place.
    size_t again = n;
    int taps = sum;
    // A sum of 0 means no piece needs a tap. Otherwise again stays n, which marks the plan where
    // each piece takes its own smallest count.
    if (sum == 0) {
      again = 0;
      for (size_t i = 1; i < n; ++i)
        if (someTaps[i][static_cast<size_t>(start[i])] <
            someTaps[again][static_cast<size_t>(start[again])])
          again = i;
      taps = someTaps[again][static_cast<size_t>(start[again])];
    }
    // The strict comparison keeps the first of equally hard starts.
    if (taps > out.worstTaps) {
      out.worstTaps = taps;
      out.worstStart.assign(n, 0);
      out.worstPlan.assign(n, 0);
      for (size_t i = 0; i < n; ++i) {
        // The counter holds table indices, so kScrambleMin is added to report the drawn number.
        out.worstStart[i] = start[i] + kScrambleMin;
        out.worstPlan[i] = again == n ? anyTaps[i][static_cast<size_t>(start[i])] : 0;
      }
      if (again < n)
        out.worstPlan[again] = taps;
    }
    size_t i = 0;
    // Adds one with carry, lowest digit first: {3, 3, 0} becomes {0, 0, 1}. When the last digit
    // wraps too, i reaches n and the walk ends.
    while (i < n && ++start[i] == kStartChoices)
      start[i++] = 0;
    if (i == n)
      break;
  }
  out.solvable = true;
  return out;
}

int ArrowTarget(const DecrypterBoardModel& board, size_t piece, size_t markIndex, float degrees) {
  const DecrypterPieceModel& p = board.pieces[piece];
  const Vec2 mark = p.centre + RotateDeg(p.markOffsets[markIndex], degrees);
  int best = -1;
  float bestDistance = 0;
  for (size_t t = 0; t < board.TargetCount(); ++t) {
    if (t == piece)
      continue;
    const Vec2 target = board.Target(t);
    if (!PointsAt(p.centre, mark, target))
      continue;
    const float d = (target - p.centre).Length();
    // The nearest target hides those behind it on the same line; at equal distance the lower index
    // stays.
    if (best < 0 || d < bestDistance) {
      best = static_cast<int>(t);
      bestDistance = d;
    }
  }
  return best;
}

std::optional<DecrypterMisleadingTurn> FindMisleadingTurn(const DecrypterBoardModel& board) {
  const size_t n = board.pieces.size();
  // What each arrow meets and whether the piece is in place, per piece and rest turn.
  std::vector<std::array<std::vector<int>, kRestAngles>> meets(n);
  std::vector<std::array<bool, kRestAngles>> inPlace(n);
  for (size_t i = 0; i < n; ++i) {
    for (int k = 0; k < kRestAngles; ++k) {
      const float a = RestAngle(board.pieces[i].authoredAngle, k);
      inPlace[i][static_cast<size_t>(k)] = PieceInPlaceAt(board, i, a);
      for (size_t m = 0; m < board.pieces[i].markOffsets.size(); ++m)
        meets[i][static_cast<size_t>(k)].push_back(ArrowTarget(board, i, m, a));
    }
  }
  // The `to` index counts targets, so it can also name a fixed mark, as n + d.
  auto pointsBack = [&](size_t from, int turn, size_t to) {
    const auto& ts = meets[from][static_cast<size_t>(turn)];
    return std::find(ts.begin(), ts.end(), static_cast<int>(to)) != ts.end();
  };

  std::vector<int> turn(n, 0);
  // Pieces 0..p-1 are turned: piece p-1 is consistent with every earlier piece.
  auto linkedSoFar = [&](size_t p) {
    // Needs p of at least 1. Arrows that meet a later piece are left until that piece is turned,
    // and fixed marks, numbered from n up, need no arrow back.
    const size_t last = p - 1;
    for (int t : meets[last][static_cast<size_t>(turn[last])]) {
      if (t < 0)
        return false;  // an arrow into nothing
      const size_t target = static_cast<size_t>(t);
      if (target < last && !pointsBack(target, turn[target], last))
        return false;
    }
    // The other direction: an earlier piece's arrow may meet the newest piece without being met in
    // return.
    for (size_t q = 0; q < last; ++q)
      for (int t : meets[q][static_cast<size_t>(turn[q])])
        if (t == static_cast<int>(last) && !pointsBack(last, turn[last], q))
          return false;
    return true;
  };
  auto fixedMarksMet = [&] {
    for (size_t d = 0; d < board.fixedMarks.size(); ++d) {
      bool met = false;
      for (size_t i = 0; i < n && !met; ++i)
        met = pointsBack(i, turn[i], n + d);
      if (!met)
        return false;
    }
    return true;
  };
  auto won = [&] {
    for (size_t i = 0; i < n; ++i)
      if (!inPlace[i][static_cast<size_t>(turn[i])])
        return false;
    return true;
  };
  // Looks linked but is not won.
  std::function<bool(size_t)> search = [&](size_t p) -> bool {
    if (p == n)
      return fixedMarksMet() && !won();
    for (int k = 0; k < kRestAngles; ++k) {
      turn[p] = k;
      // Only turns 0 to p are read here, so leftovers from abandoned branches do no harm. On
      // success the recursion unwinds without touching turn, which then holds the board to return.
      if (linkedSoFar(p + 1) && search(p + 1))
        return true;
    }
    return false;
  };
  if (n > 0 && search(0))
    return DecrypterMisleadingTurn{turn, false};
  // Won but does not look linked: walk every won board (a few turns per piece at most).
  std::function<bool(size_t)> wonSearch = [&](size_t p) -> bool {
    if (p == n) {
      // Each prefix is checked because linkedSoFar compares only its last piece with the earlier
      // ones. Links cannot prune this search, since a broken one is what it looks for.
      for (size_t i = 1; i <= n; ++i)
        if (!linkedSoFar(i))
          return true;
      return !fixedMarksMet();
    }
    for (int k = 0; k < kRestAngles; ++k) {
      if (!inPlace[p][static_cast<size_t>(k)])
        continue;
      turn[p] = k;
      if (wonSearch(p + 1))
        return true;
    }
    return false;
  };
  // Without the n > 0 test, a board of fixed marks alone would count as won but not linked.
  if (n > 0 && wonSearch(0))
    return DecrypterMisleadingTurn{turn, true};
  return std::nullopt;
}

}  // namespace tb
