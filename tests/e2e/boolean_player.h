// Plays boolean stacking in the running app the way a player who reads the pictures would: takes
// every piece's cells, the target's cells and the rule line from the dump, works out which piece
// goes in which slot by the picture rule alone, and drags the pieces there with real pointer
// presses, moves and releases. Shared by the end-to-end tests.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/i18n/string_table.h"
#include "games/boolean/boolean_rules.h"
#include "tests/e2e/automation_client.h"
#include "tests/e2e/game_flow.h"

namespace tb::e2e {

struct BooleanBoard {
  std::array<std::string, boolean::kPieces> pieces;  // object paths
  std::array<std::pair<double, double>, boolean::kPieces> pieceAt{};
  std::array<boolean::Pattern, boolean::kPieces> pictures{};
  std::array<int, boolean::kPieces> rows{};  // dealt rows, to check against the game
  std::array<std::pair<double, double>, boolean::kSlots> slotAt{};
  boolean::Pattern target = 0;
  std::optional<boolean::BoolRule> rule;  // read from the line on screen
  std::string root;                       // the template's object
  std::string variant;
  bool won = false;
};

// The template being played: each start takes the next band of variants.
inline std::string BooleanRoot(const nlohmann::json& dump) {
  const std::string name = CurrentGameName(dump);
  return name.rfind("BooleanGame", 0) == 0 ? name : "BooleanGame";
}

inline const nlohmann::json* BooleanState(const nlohmann::json& dump) {
  const nlohmann::json* root = FindObject(dump, BooleanRoot(dump));
  return root ? FindComponent(*root, "Boolean") : nullptr;
}

inline boolean::Pattern PictureOf(const nlohmann::json& holder) {
  std::vector<bool> cells;
  for (const auto& c : holder["cells"])
    cells.push_back(c.get<bool>());
  return boolean::PatternOf(cells);
}

inline std::string TextOf(const nlohmann::json& object) {
  const nlohmann::json* text = FindComponent(object, "Text");
  return text ? (*text)["text"].get<std::string>() : std::string();
}

inline BooleanBoard ReadBooleanBoard(const nlohmann::json& dump) {
  BooleanBoard board;
  const nlohmann::json* state = BooleanState(dump);
  if (!state) {
    ADD_FAILURE() << "no boolean stacking game in the dump";
    return board;
  }
  board.root = BooleanRoot(dump);
  board.variant = (*state)["variant"].get<std::string>();
  board.won = (*state)["won"].get<bool>();
  for (int i = 0; i < boolean::kPieces; ++i) {
    const std::string name = "Piece" + std::to_string(i);
    const nlohmann::json* piece = FindObject(dump, name);
    const nlohmann::json* holder = piece ? FindComponent(*piece, "BooleanHolder") : nullptr;
    if (!holder) {
      ADD_FAILURE() << "no " << name;
      return board;
    }
    board.pieces[static_cast<size_t>(i)] = (*piece)["path"].get<std::string>();
    board.pieceAt[static_cast<size_t>(i)] = ScreenCentre(*piece);
    board.pictures[static_cast<size_t>(i)] = PictureOf(*holder);
    board.rows[static_cast<size_t>(i)] = (*holder)["index"].get<int>();
  }
  for (int s = 0; s < boolean::kSlots; ++s) {
    const nlohmann::json* slot =
        FindObject(dump, board.root + "/Play/Slots/Slot" + std::to_string(s));
    if (!slot) {
      ADD_FAILURE() << "no slot " << s;
      return board;
    }
    board.slotAt[static_cast<size_t>(s)] = ScreenCentre(*slot);
  }
  if (const nlohmann::json* target = FindObject(dump, board.root + "/Play/Target"))
    board.target = PictureOf(*FindComponent(*target, "BooleanHolder"));
  if (const nlohmann::json* line = FindObject(dump, board.root + "/Rule"))
    for (boolean::BoolRule r :
         {boolean::BoolRule::Either, boolean::BoolRule::Both, boolean::BoolRule::JustOne})
      if (TextOf(*line) == Str(boolean::RuleLineKey(r)))
        board.rule = r;
  return board;
}

// A real drag: press on the piece, move in two steps, release over the point.
inline void DragTo(AutomationClient& app, std::pair<double, double> from,
                   std::pair<double, double> to) {
  auto at = [](double x, double y) { return std::to_string(x) + " " + std::to_string(y); };
  app.Must("press " + at(from.first, from.second));
  app.Must("move " + at((from.first + to.first) / 2, (from.second + to.second) / 2));
  app.Must("move " + at(to.first, to.second));
  app.Must("release " + at(to.first, to.second));
}

// Which piece (index into the board's pieces) goes in each slot, by the pictures alone.
inline std::optional<boolean::Arrangement> PlanFromPictures(const BooleanBoard& board) {
  if (!board.rule) {
    ADD_FAILURE() << "the rule line on screen names no rule";
    return std::nullopt;
  }
  return boolean::SolveFromPictures(board.pictures, board.target, *board.rule);
}

// From a running boolean stacking game to its win.
inline void WinBoolean(AutomationClient& app) {
  app.Must("frames 2");
  const BooleanBoard board = ReadBooleanBoard(app.Dump());
  const auto plan = PlanFromPictures(board);
  ASSERT_TRUE(plan.has_value()) << board.variant << ": the pictures allow no arrangement";
  for (int s = 0; s < boolean::kSlots; ++s)
    DragTo(app, board.pieceAt[static_cast<size_t>((*plan)[static_cast<size_t>(s)])],
           board.slotAt[static_cast<size_t>(s)]);
  app.Must("expect WinCanvas active true");
}

}  // namespace tb::e2e
