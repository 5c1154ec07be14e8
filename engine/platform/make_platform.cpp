// The backend for the way the app runs: a window, or headless.
#include "engine/headless/headless_platform.h"
#include "engine/platform/app_host.h"
#include "engine/render/prepared_rasters.h"
#include "engine/sdl/sdl_platform.h"

namespace tb {

void Platform::UsePreparedRasters(std::unique_ptr<PreparedRasters>) {}

std::unique_ptr<Platform> MakePlatform(bool headless) {
  if (headless)
    return std::make_unique<HeadlessPlatform>();
  return std::make_unique<SdlPlatform>();
}

}  // namespace tb
