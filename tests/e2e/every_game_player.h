// Every game in the menu's order with the player that wins it and the difficulty it is played at
// (games with a quick player take a countdown, so the lights of every difficulty are seen): the
// journey and the screen audit walk the app with it.
#pragma once

#include <functional>
#include <vector>

#include "shell/game_data.h"
#include "tests/e2e/automation_client.h"
#include "tests/e2e/boolean_player.h"
#include "tests/e2e/decrypter_player.h"
#include "tests/e2e/difference_player.h"
#include "tests/e2e/labyrinth_player.h"
#include "tests/e2e/lock_pick_player.h"
#include "tests/e2e/memory_player.h"
#include "tests/e2e/road_repair_player.h"
#include "tests/e2e/rotator_player.h"
#include "tests/e2e/slider_player.h"
#include "tests/e2e/visit_once_player.h"
#include "tests/e2e/wheel_player.h"

namespace tb::e2e {

struct GameStop {
  GameType type;
  DifficultyType difficulty;
  std::function<void(AutomationClient&)> win;
};

inline const std::vector<GameStop>& EveryGameInMenuOrder() {
  static const std::vector<GameStop> stops = {
      {GameType::Wheel, DifficultyType::Hard, [](AutomationClient& a) { WinWheels(a); }},
      {GameType::Memory, DifficultyType::Relax, [](AutomationClient& a) { WinMemory(a); }},
      {GameType::LockPick, DifficultyType::Impossible, WinLockPick},
      {GameType::RoadRepair, DifficultyType::Hard, [](AutomationClient& a) { WinRoadRepair(a); }},
      {GameType::Decrypter, DifficultyType::Relax, [](AutomationClient& a) { WinDecrypter(a); }},
      {GameType::Labyrinth, DifficultyType::Relax, WinLabyrinth},
      {GameType::Boolean, DifficultyType::Impossible, WinBoolean},
      {GameType::VisitOnce, DifficultyType::Hard, WinVisitOnce},
      {GameType::PatternWheel, DifficultyType::Relax, WinRotator},
      {GameType::Slider, DifficultyType::Relax, WinSlider},
      {GameType::Demo, DifficultyType::Hard, WinDifference},
  };
  return stops;
}

}  // namespace tb::e2e
