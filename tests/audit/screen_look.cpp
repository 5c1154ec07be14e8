/*
 * Waits, takes the screenshot and then the dump, so both show the settled screen, and decodes the
 * saved picture last.
 */
#include "tests/audit/screen_look.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace tb::audit {

bool TakeLook(e2e::AutomationClient& app, const std::filesystem::path& file, double settle,
              nlohmann::json& dump, RgbaPicture& picture, bool saveDump) {
  if (settle > 0)
    app.Must("wait " + std::to_string(settle));
  app.Must("screenshot " + file.string());
  dump = app.Dump();
  // Renames a copy: `file` must still name the picture read below.
  if (saveDump)
    std::ofstream(std::filesystem::path(file).replace_extension(".json")) << dump.dump(1);
  std::string error;
  if (!ReadPictureFile(file.string(), picture, &error)) {
    // This does not end the test; only the false return tells the caller.
    ADD_FAILURE() << error;
    return false;
  }
  return true;
}

}  // namespace tb::audit
