// One look at the screen the app shows: it settles, then its screenshot and dump are saved side by
// side (FILE.png and FILE.json) for a person to look at and read back for measuring.
#pragma once

#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/render/png_file.h"
#include "tests/e2e/automation_client.h"

namespace tb::audit {

// Lets `settle` seconds pass (slides, fades), then fills `dump` and `picture`, writing the dump
// beside the screenshot unless told not to. False, with a test failure, when the screenshot
// cannot be read back.
bool TakeLook(e2e::AutomationClient& app, const std::filesystem::path& file, double settle,
              nlohmann::json& dump, RgbaPicture& picture, bool saveDump = true);

}  // namespace tb::audit
