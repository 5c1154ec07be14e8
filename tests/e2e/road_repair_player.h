// Plays road repair in the running app the way a player who reads the board would: every tile's
// picture and angle from the dump, as the screen shows them; the solver's fewest taps; real taps,
// several tiles turning at once, until the road reaches the flag. Shared by the end-to-end tests.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "games/road_repair/road_repair_rules.h"
#include "games/road_repair/road_repair_solver.h"
#include "tests/e2e/automation_client.h"

namespace tb::e2e {

inline std::string TilePath(int k) {
  return "RoadRepairGame/Play/Board/Tile" + std::to_string(k);
}

// What the screen shows of the board: each tile's kind (its picture), its quarter turns (its
// angle) and where to tap it; and what the game itself says of each tile.
struct RoadBoard {
  road::StartBoard tiles{};
  std::vector<std::pair<double, double>> centres;
  road::BoardSides sides{};  // as the game holds them
  std::vector<bool> onRoad;
  int startTile = -1, endTile = -1;
  bool roadWon = false;
};

inline RoadBoard ReadRoadBoard(const nlohmann::json& d) {
  RoadBoard b;
  const nlohmann::json* root = FindObject(d, "RoadRepairGame");
  const nlohmann::json* game = root ? FindComponent(*root, "RoadRepairController") : nullptr;
  if (!game) {
    ADD_FAILURE() << "no RoadRepairGame with its controller";
    return b;
  }
  b.startTile = (*game)["startRow"].get<int>();
  b.endTile = (*game)["endRow"].get<int>();
  b.roadWon = (*game)["roadWon"].get<bool>();
  for (int k = 0; k < road::kTileCount; ++k) {
    const nlohmann::json* tile = FindObject(d, TilePath(k));
    const nlohmann::json* image = tile ? FindComponent(*tile, "Image") : nullptr;
    const nlohmann::json* rect = tile ? FindComponent(*tile, "RectTransform") : nullptr;
    const nlohmann::json* item = tile ? FindComponent(*tile, "RoadRepairItem") : nullptr;
    if (!image || !rect || !item) {
      ADD_FAILURE() << "no " << TilePath(k) << " with an image, a rectangle and an item";
      return b;
    }
    const std::string sprite = (*image)["sprite"].get<std::string>();
    EXPECT_TRUE(sprite == "tile_straight" || sprite == "tile_corner") << sprite;
    const float angle = (*rect)["rect"]["localEulerAngles"].get<float>();
    b.tiles[static_cast<size_t>(k)] = {
        sprite == "tile_straight" ? road::TileKind::Straight : road::TileKind::Curve,
        road::QuarterTurnsOf(angle)};
    b.centres.push_back(ScreenCentre(*tile));
    b.sides[static_cast<size_t>(k)] = {(*item)["side1"].get<int>(), (*item)["side2"].get<int>()};
    b.onRoad.push_back((*item)["isActive"].get<bool>());
  }
  return b;
}

// The game's tiles agree with the picture on screen, and its green stretch is the traced road.
inline void ExpectConsistentRoad(const RoadBoard& b) {
  road::BoardSides shown{};
  for (size_t k = 0; k < shown.size(); ++k) {
    shown[k] = road::SidesOf(b.tiles[k].kind, b.tiles[k].turns);
    const road::OpenSides s = b.sides[k];
    EXPECT_TRUE(shown[k].Has(s.side1) && shown[k].Has(s.side2)) << TilePath(static_cast<int>(k));
  }
  const road::RoadTrace trace = road::TraceRoad(shown, b.startTile, b.endTile);
  for (int k = 0; k < road::kTileCount; ++k) {
    const bool expected = std::find(trace.road.begin(), trace.road.end(), k) != trace.road.end();
    EXPECT_EQ(b.onRoad[static_cast<size_t>(k)], expected) << TilePath(k);
  }
}

// From a running road repair game to its win, through real taps. `moment`, when given, is called
// at "start" and "mid" (tiles still turning) so a test can take screenshots.
inline void WinRoadRepair(AutomationClient& app,
                          const std::function<void(const char*)>& moment = {}) {
  RoadBoard board = ReadRoadBoard(app.Dump());
  ASSERT_EQ(board.centres.size(), size_t{road::kTileCount});
  ExpectConsistentRoad(board);
  EXPECT_FALSE(board.roadWon) << "the deal solved itself: pick another seed";
  if (moment)
    moment("start");

  const road::RoadPlan plan = road::CheapestRoad(board.tiles, board.startTile, board.endTile);
  EXPECT_TRUE(plan.found);
  EXPECT_GT(plan.totalTaps, 0);
  std::vector<int> left(plan.taps.begin(), plan.taps.end());

  // Each round taps every tile that still needs turning once, so several turn at the same time;
  // a turn is over within 0.25 s.
  int round = 0;
  while (std::any_of(left.begin(), left.end(), [](int n) { return n > 0; })) {
    EXPECT_LT(++round, 4) << "no tile needs more than three taps";
    const RoadBoard before = board;
    std::vector<int> tapped;
    for (int k : plan.road) {
      if (left[static_cast<size_t>(k)] == 0)
        continue;
      const auto [x, y] = board.centres[static_cast<size_t>(k)];
      app.Must("tap " + std::to_string(x) + " " + std::to_string(y));
      --left[static_cast<size_t>(k)];
      tapped.push_back(k);
    }
    const bool last = std::none_of(left.begin(), left.end(), [](int n) { return n > 0; });
    // Mid-play: the last tiles tapped are still shrunk and half turned.
    if (round == 1 && moment)
      moment("mid");
    app.Must("wait 0.3");
    board = ReadRoadBoard(app.Dump());
    ExpectConsistentRoad(board);
    // Each tapped tile turned one quarter; no other tile moved.
    for (int k = 0; k < road::kTileCount; ++k) {
      const bool wasTapped = std::find(tapped.begin(), tapped.end(), k) != tapped.end();
      EXPECT_EQ(board.tiles[static_cast<size_t>(k)].turns,
                (before.tiles[static_cast<size_t>(k)].turns + (wasTapped ? 1 : 0)) % 4)
          << TilePath(k);
    }
    EXPECT_EQ(board.roadWon, last);
    app.Must(std::string("expect WinCanvas active ") + (last ? "true" : "false"));
  }
  for (int k : plan.road)
    EXPECT_TRUE(board.onRoad[static_cast<size_t>(k)]) << TilePath(k);
  nlohmann::json d = app.Dump();
  const nlohmann::json* flag = FindObject(d, "RoadRepairGame/Play/EndMarker");
  ASSERT_NE(flag, nullptr);
  EXPECT_EQ((*FindComponent(*flag, "Image"))["color"], nlohmann::json::array({0.0, 1.0, 0.0, 1.0}));
  const nlohmann::json* check = FindObject(d, "RoadRepairGame/Play/EndMarker/Solved");
  ASSERT_NE(check, nullptr);
  EXPECT_TRUE(check->value("activeInHierarchy", false));
}

}  // namespace tb::e2e
