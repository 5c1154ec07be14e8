// Data folder resolution.
#include "engine/core/assets.h"

#include <cstdlib>

namespace tb {

namespace {
std::filesystem::path gRoot;
std::filesystem::path gExeFolder;

bool HoldsData(const std::filesystem::path& p) {
  std::error_code ec;
  return !p.empty() && std::filesystem::is_directory(p / "assets", ec) &&
         std::filesystem::is_directory(p / "content", ec);
}
}  // namespace

void SetExecutableFolder(std::filesystem::path folder) {
  gExeFolder = std::move(folder);
}
void SetDataRoot(std::filesystem::path root) {
  gRoot = std::move(root);
}

std::filesystem::path DataRoot() {
  if (!gRoot.empty())
    return gRoot;
  if (const char* env = std::getenv("TINKERBOX_DATA_DIR"); env && *env)
    return env;
  if (HoldsData(gExeFolder))
    return gExeFolder;
#ifdef TB_SOURCE_DIR
  return TB_SOURCE_DIR;
#else
  return std::filesystem::current_path();
#endif
}

std::filesystem::path AssetPath(std::string_view relative) {
  return DataRoot() / "assets" / std::filesystem::path(relative);
}

std::filesystem::path ContentPath(std::string_view relative) {
  return DataRoot() / "content" / std::filesystem::path(relative);
}

}  // namespace tb
