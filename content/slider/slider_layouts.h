// The slider's layouts, read from content/slider/layouts/*.json: a picture of the board, one
// character a cell, row by row from the top. The game's templates and the level checker share this
// reader and the board's geometry.
//
//   "#"  wall (the whole outer ring is wall, drawn as the frame)
//   "."  floor
//   "_"  the exit door, a run of cells in the outer ring as long as the main block's side
//   a letter or digit: a block; all its cells together form a filled rectangle
//
// "main" names the block that must reach the door.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "content/kit/level_folder.h"
#include "engine/core/data_asset.h"
#include "engine/core/math.h"
#include "games/slider/slider_board.h"

namespace tb {

struct SliderLayout {
  std::string name;
  SliderBoard board;
  std::string source;  // the file it came from, for messages
};

// Limits that keep every block a comfortable touch target on a portrait phone.
inline constexpr int kSliderMaxWidth = 6;
inline constexpr int kSliderMaxHeight = 8;
inline constexpr int kSliderMaxBlockSide = 3;

// World geometry: one cell is one world unit, the board's inner area is centred on the origin.
inline constexpr float kSliderFrame = 0.4f;           // frame thickness around the inner area
inline constexpr float kSliderColliderInset = 0.08f;  // a block's collider is this much smaller
                                                      // than its cells on every side

// The centre of a block whose bottom-left cell is `cell`.
Vec2 SliderBlockCentre(const SliderBoard& board, SliderCell cell, int width, int height);
// The bottom-left cell of a block of that size centred at `centre` (nearest cell).
SliderCell SliderCellOf(const SliderBoard& board, Vec2 centre, int width, int height);
// The world rectangle the camera frames: the board with its frame and a little room.
Vec2 SliderAreaSize(const SliderBoard& board);
// The board with its frame and no more: what a landscape phone frames.
Vec2 SliderFramedSize(const SliderBoard& board);

// One layout from its file; throws ContentError naming the file and the field.
SliderLayout ParseSliderLayout(const AssetReader& reader);
SliderLayout LoadSliderLayoutFile(const std::filesystem::path& file);
// Every *.json of `folder` in name order (their order of rising difficulty); throws ContentError
// on a bad file or a name used twice.
// Every file of `folder` that reads cleanly, and a message for each one refused.
kit::LevelFolder<SliderLayout> ReadSliderLayouts(const std::filesystem::path& folder);
std::vector<SliderLayout> LoadSliderLayouts(const std::filesystem::path& folder);
std::filesystem::path SliderLayoutsFolder();

// The template showing layout `index` of the shipped order: "SliderGame", "SliderGame2", ...
std::string SliderTemplateName(size_t index);

}  // namespace tb
