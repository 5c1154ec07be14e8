// Reading the flow of the running app from a dump, for the end-to-end players and tests: which
// game template is being played, and what the catalogue says of a game.
#pragma once

#include <string>

#include "shell/catalogue.h"
#include "tests/e2e/automation_client.h"

namespace tb::e2e {

// The template the flow controller instantiated for the current run ("" when none).
inline std::string CurrentGameName(const nlohmann::json& dump) {
  const nlohmann::json* o = FindObject(dump, "GameController");
  const nlohmann::json* gc = o ? FindComponent(*o, "GameController") : nullptr;
  return gc ? gc->value("currentGame", "") : "";
}

// The shipped catalogue's record of a game, so tests take play limits and template counts from the
// data rather than copying them.
inline const GameData& RecordOf(GameType type) {
  return *SharedCatalogue()[static_cast<size_t>(type)];
}

}  // namespace tb::e2e
