// The wheel puzzle's layouts: the fixed wheels, the loose wheels waiting in the tray and the
// places, read from content/wheel/layouts/*.json, one game template each. The game's templates,
// the level checker and the tests share this loader and its world geometry.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "content/kit/level_folder.h"
#include "engine/core/data_asset.h"
#include "engine/core/math.h"
#include "games/wheel/wheel_solver.h"

namespace tb {

// Gear sizes: each has its own sprite, reach and tooth count, with teeth of one pitch so any two
// gears mesh.
enum class WheelSize { Small, Medium, Large };

struct WheelSizeInfo {
  const char* name;    // as written in layouts
  const char* sprite;  // assets/sprites/<sprite>.svg
  float radius;        // to the tooth tips, world units: the collider
  float speed;         // degrees per second: smaller gears turn faster, so meshed teeth keep pace
};
const WheelSizeInfo& SizeInfo(WheelSize size);

struct WheelData {
  std::string id;
  WheelSize size = WheelSize::Medium;
  bool fixed = false;
  bool driving = false;    // fixed and turning from the start
  bool finish = false;     // fixed; its turning wins
  bool clockwise = false;  // fixed wheels: which way they turn
  Vec2 at;                 // fixed wheels: where they stand; loose ones: their tray spot
};

struct WheelLayout {
  std::string name;          // shown to designers and in the checker's report
  std::string templateName;  // the object template it is built as
  std::vector<WheelData> wheels;
  std::vector<Vec2> places;  // in index order
  std::string source;        // the file it came from, for messages
  // How the level is shown on a screen of each shape, framed to what it holds: the plate behind
  // its fixed wheels and places (with room for its largest loose gear on any of them) and the
  // tray, under the plate on a portrait screen and at its right on a landscape one. Easy levels
  // are small and are seen larger. A machine shown turned keeps every distance, so every gear
  // meshes as in the file.
  struct Shown {
    bool turned = false;  // the machine a quarter turn counter-clockwise about the plate's centre
    Vec2 plateCentre, plateSize;
    Vec2 trayCentre, traySize;
    Vec2 frameCentre, frameSize;  // the world rectangle the game shows
    std::vector<Vec2> at;         // per wheel: where a fixed one stands, where a loose one waits
    std::vector<Vec2> places;
  };
  Shown portrait, landscape;
  // Landscape framed for a long landscape screen alone: a machine too big for the short one is
  // seen larger there this way.
  Shown landscapeLong;
};

// World geometry, in world units (about 100 reference pixels each on a 1080 x 1920 screen).
// The largest machine a layout may use; each level is framed to what it holds.
inline constexpr Vec2 kWheelArea{9.6f, 14.0f};       // centred on the origin
inline constexpr float kWheelMachineBottom = -3.9f;  // fixed wheels and places sit above this
inline constexpr float kWheelTrayWidest = 9.4f;      // the loose wheels must fit in a row this wide
inline constexpr float kWheelTrayGap = 0.2f;         // least room between wheels in the tray
inline constexpr float kWheelDropRadius = 0.55f;     // how near a place the pointer must let go
inline constexpr int kWheelMaxLoose = 6;

// One layout from its file; throws ContentError naming the file and the field.
WheelLayout ParseWheelLayout(const AssetReader& reader);
// Every *.json of `folder` in name order; throws ContentError on a bad file, or a name or
// template used twice.
// Every file of `folder` that reads cleanly, and a message for each one refused.
kit::LevelFolder<WheelLayout> ReadWheelLayouts(const std::filesystem::path& folder);
std::vector<WheelLayout> LoadWheelLayouts(const std::filesystem::path& folder);
std::filesystem::path WheelLayoutsFolder();

// The layout as the solver sees it (wheels in file order, places in index order).
wheel::BoardModel WheelBoard(const WheelLayout& layout);

}  // namespace tb
