// Reading the flow of the running app from a dump, for the end-to-end players and tests: which
// game template is being played.
#pragma once

#include <string>

#include "tests/e2e/automation_client.h"

namespace tb::e2e {

// The template the flow controller instantiated for the current run ("" when none).
inline std::string CurrentGameName(const nlohmann::json& dump) {
  const nlohmann::json* o = FindObject(dump, "GameController");
  const nlohmann::json* gc = o ? FindComponent(*o, "GameController") : nullptr;
  return gc ? gc->value("currentGame", "") : "";
}

}  // namespace tb::e2e
