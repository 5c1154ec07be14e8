// A walk through every screen of the real app at one screen size, through real input: the story
// intro, the menu, the settings, the difficulty choice, each game's how-to card, board and win
// screen, the locked notice, the paused screen, the story's end, the question before leaving, the
// fail screens and "turn your phone". Each screen is handed over as its dump and its screenshot.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/render/png_file.h"

namespace tb::audit {

struct ScreenSize {
  int width = 0;
  int height = 0;
  std::string Name() const { return std::to_string(width) + "x" + std::to_string(height); }
};

using ScreenVisitor = std::function<void(const std::string& screen, const nlohmann::json& dump,
                                         const RgbaPicture& picture)>;

// Walks every screen at `size`, saving each screenshot and its dump (<size>_<screen>.png and
// .json) in `shots`, for a person to look at. Test failures (gtest) mark a screen the walk could
// not reach.
void TourEveryScreen(const ScreenSize& size, const std::filesystem::path& shots,
                     const ScreenVisitor& visit);

}  // namespace tb::audit
