// Boolean stacking rules: belonging by row, pictures combined cell by cell, and the search over
// every arrangement of six pieces in six slots.
#include "games/boolean/boolean_rules.h"

#include <algorithm>
#include <numeric>

namespace tb::boolean {

// Judges a stack in two ways: by dealt rows, through Possible and IndexWin, and by cell bits,
// through Combine and ShowsRule. ProveVariant compares both over all 720 orders, SolveFromPictures
// stops at the first order the pictures accept, and SolveBoard picks the row win closest to a
// board in play. All three start from the sorted order 0 to 5, because next_permutation reaches
// every order only from there. No state is kept between calls.
int Possible(int id) {
  if (id == 0 || id == 1)
    return 4;
  if (id == 2 || id == 3)
    return 5;
  return -1;
}

const char* RuleName(BoolRule rule) {
  switch (rule) {
    case BoolRule::Either:
      return "either";
    case BoolRule::Both:
      return "both";
    case BoolRule::JustOne:
      return "justOne";
  }
  return "";
}

bool ParseRule(const std::string& name, BoolRule& rule) {
  // An unknown name leaves the caller's rule untouched.
  for (BoolRule r : {BoolRule::Either, BoolRule::Both, BoolRule::JustOne})
    if (name == RuleName(r)) {
      rule = r;
      return true;
    }
  return false;
}

const char* RuleLineKey(BoolRule rule) {
  switch (rule) {
    case BoolRule::Either:
      return "boolean.rule.either";
    case BoolRule::Both:
      return "boolean.rule.both";
    case BoolRule::JustOne:
      return "boolean.rule.justOne";
  }
  return "";
}

// For patterns 6 and 3, Either gives 7, Both gives 2 and JustOne gives 5.
Pattern Combine(BoolRule rule, Pattern a, Pattern b) {
  switch (rule) {
    case BoolRule::Either:
      return a | b;
    case BoolRule::Both:
      return a & b;
    case BoolRule::JustOne:
      return a ^ b;
  }
  return 0;
}

JoinState JudgeJoin(BoolRule rule, std::optional<Pattern> above, std::optional<Pattern> left,
                    std::optional<Pattern> right) {
  if (!above || !left || !right)
    return JoinState::Open;
  return Combine(rule, *left, *right) == *above ? JoinState::Makes : JoinState::Breaks;
}

Pattern PatternOf(const std::vector<bool>& cells) {
  Pattern p = 0;
  // Stops at 32 cells, since a Pattern has no more bits and a wider shift would be undefined.
  // Cells lit, clear, lit give 1 + 4 = 5.
  for (size_t i = 0; i < cells.size() && i < 32; ++i)
    if (cells[i])
      p |= Pattern{1} << i;
  return p;
}

bool IndexWin(const Arrangement& arrangement) {
  for (int slot = 0; slot < kSlots; ++slot) {
    const int parent = kSlotParent[static_cast<size_t>(slot)];
    if (parent < 0)
      continue;
    // {4,5,0,1,2,3} wins: rows 0 and 1 lie under 4, rows 2 and 3 under 5. Rows 4 and 5 in a lower
    // slot always fail, as Possible gives -1 for them.
    if (Possible(arrangement[static_cast<size_t>(slot)]) !=
        arrangement[static_cast<size_t>(parent)])
      return false;
  }
  return true;
}

bool ShowsRule(const Arrangement& arrangement, const std::array<Pattern, kPieces>& rows,
               Pattern target, BoolRule rule) {
  // Needs a full arrangement: an empty slot's -1 would index outside rows.
  auto at = [&](int slot) {
    return rows[static_cast<size_t>(arrangement[static_cast<size_t>(slot)])];
  };
  return Combine(rule, at(2), at(3)) == at(0) && Combine(rule, at(4), at(5)) == at(1) &&
         Combine(rule, at(0), at(1)) == target;
}

VariantProof ProveVariant(const std::array<Pattern, kPieces>& rows, Pattern target, BoolRule rule) {
  VariantProof proof;
  Arrangement a;
  std::iota(a.begin(), a.end(), 0);
  do {
    const bool picture = ShowsRule(a, rows, target, rule);
    const bool index = IndexWin(a);
    proof.pictureWins += picture ? 1 : 0;
    proof.indexWins += index ? 1 : 0;
    // Only the first disagreement is kept, while both counts run on to the end.
    if (picture != index && !proof.disagreement)
      proof.disagreement = a;
  } while (std::next_permutation(a.begin(), a.end()));
  return proof;
}

int PictureLinks(const std::array<Pattern, kPieces>& rows, Pattern target, BoolRule rule) {
  int links = 0;
  for (size_t c = 0; c < rows.size(); ++c)
    for (size_t p = 0; p <= rows.size(); ++p) {
      if (p == c)
        continue;
      // The index one past the last piece stands for the target.
      const Pattern parent = p == rows.size() ? target : rows[p];
      switch (rule) {
        case BoolRule::Either:
          // True when the piece lights nothing the parent leaves clear: 5 fits under 7, but not
          // under 6.
          links += (rows[c] | parent) == parent ? 1 : 0;
          break;
        case BoolRule::Both:
          links += (rows[c] & parent) == parent ? 1 : 0;
          break;
        case BoolRule::JustOne:
          ++links;
          break;
      }
    }
  return links;
}

std::optional<Arrangement> SolveFromPictures(const std::array<Pattern, kPieces>& pieces,
                                             Pattern target, BoolRule rule) {
  Arrangement a;
  std::iota(a.begin(), a.end(), 0);
  do {
    if (ShowsRule(a, pieces, target, rule))
      return a;
  } while (std::next_permutation(a.begin(), a.end()));
  return std::nullopt;
}

Board Dropped(Board board, Drag drag) {
  // The old place is cleared before the new one is written; the other way round, this loop would
  // wipe the piece just dropped.
  for (int& r : board)
    if (r == drag.row)
      r = -1;
  board[static_cast<size_t>(drag.slot)] = drag.row;
  return board;
}

Board TakenOut(Board board, int row) {
  for (int& r : board)
    if (r == row)
      r = -1;
  return board;
}

NearestWin SolveBoard(const Board& board) {
  NearestWin best;
  // One more than any win can need, so the first win found always replaces it.
  best.drags = kPieces + 1;
  Arrangement a;
  std::iota(a.begin(), a.end(), 0);
  do {
    if (!IndexWin(a))
      continue;
    int drags = 0;
    std::optional<Drag> fromSlot, fromTray;
    for (int slot = 0; slot < kSlots; ++slot) {
      const int row = a[static_cast<size_t>(slot)];
      if (board[static_cast<size_t>(slot)] == row)
        continue;
      ++drags;
      // A piece lying in a wrong slot is told apart from one still in the tray.
      const bool lies = std::find(board.begin(), board.end(), row) != board.end();
      std::optional<Drag>& first = lies ? fromSlot : fromTray;
      if (!first)
        first = Drag{row, slot};
    }
    // On a tie the earlier arrangement stays, so the same board always gives the same hint.
    if (drags < best.drags) {
      best.drags = drags;
      // From {5,-1,0,1,2,3} the nearest win is {4,5,0,1,2,3}, two drags away; row 5 goes to slot 1
      // first, which frees slot 0 for row 4.
      best.first = fromSlot ? fromSlot : fromTray;
    }
  } while (std::next_permutation(a.begin(), a.end()));
  return best;
}

}  // namespace tb::boolean
