// Boolean stacking as plain computation: the belonging rule that decides the win (by a piece's
// row, 0 to 5), the picture rule a player reads from the cells, and the tree of slots both apply
// to. Slots 0 and 1 sit under the target picture; slots 2 and 3 under slot 0, 4 and 5 under slot 1.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tb::boolean {

// Which piece a piece belongs under: 4 for rows 0 and 1, 5 for rows 2 and 3, -1 for any other.
int Possible(int id);

// How a picture is made from the two pieces below it, cell by cell.
enum class BoolRule { Either, Both, JustOne };
// The rule's name in content ("either", "both", "justOne") and back; false for an unknown name.
const char* RuleName(BoolRule rule);
bool ParseRule(const std::string& name, BoolRule& rule);
// The string table key of the line the screen shows for the rule.
const char* RuleLineKey(BoolRule rule);

using Pattern = uint32_t;  // bit i: cell i lit, cells row by row from the top left
Pattern Combine(BoolRule rule, Pattern a, Pattern b);
Pattern PatternOf(const std::vector<bool>& cells);

// A join of the tree: the picture above and the two pieces below it. Open until all three are
// there; then the two below make the one above, or they do not.
enum class JoinState { Open, Makes, Breaks };
JoinState JudgeJoin(BoolRule rule, std::optional<Pattern> above, std::optional<Pattern> left,
                    std::optional<Pattern> right);

inline constexpr int kPieces = 6;
inline constexpr int kSlots = 6;
// Each slot's parent slot; -1 for the two under the target.
inline constexpr std::array<int, kSlots> kSlotParent = {-1, -1, 0, 0, 1, 1};
// The row of the piece lying in each slot.
using Arrangement = std::array<int, kSlots>;

// The game's win: every lower slot (2 to 5) holds a piece whose Possible is the row in its parent.
bool IndexWin(const Arrangement& arrangement);
// The pictures agree: each upper slot shows its two lower slots combined, and the target shows
// the two upper slots combined.
bool ShowsRule(const Arrangement& arrangement, const std::array<Pattern, kPieces>& rows,
               Pattern target, BoolRule rule);

// Every way of laying the six pieces in the six slots, tried against both rules.
struct VariantProof {
  int pictureWins = 0;  // arrangements the pictures agree with
  int indexWins = 0;    // arrangements the game counts as won
  // An arrangement where the two rules disagree, if any: the pictures mislead.
  std::optional<Arrangement> disagreement;
  bool Sound() const { return !disagreement && pictureWins > 0; }
};
VariantProof ProveVariant(const std::array<Pattern, kPieces>& rows, Pattern target, BoolRule rule);

// How hard a variant is to read: the links a player must weigh, each a piece and a picture (the
// target or another piece) that the piece could lie under judging by the cells alone. "either"
// allows a piece under a picture lighting all its cells, "both" under one lighting none of the
// piece's clear cells, and "justOne" under any picture, since the piece beside it can light or
// clear whatever it must. The true stack has six links; a variant can have up to 36.
int PictureLinks(const std::array<Pattern, kPieces>& rows, Pattern target, BoolRule rule);

// An arrangement a player reasoning from the pictures would make, or nothing.
std::optional<Arrangement> SolveFromPictures(const std::array<Pattern, kPieces>& pieces,
                                             Pattern target, BoolRule rule);

// The board while it is played: the row of the piece in each slot, or -1 for an empty slot.
using Board = std::array<int, kSlots>;
inline constexpr Board kEmptyBoard = {-1, -1, -1, -1, -1, -1};

// One drag: the piece of `row` dropped into `slot` (whoever lay there goes home).
struct Drag {
  int row = -1;
  int slot = -1;
};
// What a drag does to the board: the piece leaves its slot, the slot's piece goes home.
Board Dropped(Board board, Drag drag);
// A piece dragged off the board, back to the tray.
Board TakenOut(Board board, int row);

// The fewest drags from `board` to a won arrangement (one the game counts as won), and the
// first of them: each piece not in its slot of the nearest win needs one drag, and dropping it
// there sends home only a piece that is wrong anyway, so a piece lying in a wrong slot goes
// first (it frees the slot it blocks). No drag when the board is won.
struct NearestWin {
  int drags = 0;
  std::optional<Drag> first;
};
NearestWin SolveBoard(const Board& board);

}  // namespace tb::boolean
