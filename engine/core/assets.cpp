// Data folder resolution.
#include "engine/core/assets.h"

#include <cstdlib>

// The installed data folder relative to the installed executable's folder; the build passes the
// one its install rules use.
#ifndef TB_DATA_FROM_BIN
#define TB_DATA_FROM_BIN "../share/games/tinkerbox"
#endif

namespace tb {

namespace {
// Resolves the data folder afresh on each lookup, so a changed root, executable folder or
// environment takes effect at the next call. A root that was set wins over the environment, then
// the folders beside the executable are probed, then a fixed fallback applies.
std::filesystem::path gRoot;
std::filesystem::path gExeFolder;

bool HoldsData(const std::filesystem::path& p) {
  // With an error code, a missing or unreadable folder counts as false instead of throwing.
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

std::filesystem::path ExecutableFolder(const char* argv0) {
  std::error_code ec;
#ifdef __linux__
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec && self.is_absolute())
    return self.parent_path();
#endif
  if (!argv0 || !*argv0)
    return {};
  // A relative `argv0` resolves against the current directory, so call this before changing it.
  const std::filesystem::path exe = std::filesystem::absolute(argv0, ec);
  return ec ? std::filesystem::path() : exe.parent_path();
}

std::filesystem::path InstalledDataFromExecutable() {
  return TB_DATA_FROM_BIN;
}

std::filesystem::path DataRootBeside(const std::filesystem::path& folder) {
  if (folder.empty())
    return {};
  if (HoldsData(folder))
    return folder;
  // Folds ".." as text, without reading the disk: /usr/games with the default becomes
  // /usr/share/games/tinkerbox.
  const std::filesystem::path installed =
      (folder / InstalledDataFromExecutable()).lexically_normal();
  if (HoldsData(installed))
    return installed;
  return {};
}

std::filesystem::path DataRoot() {
  if (!gRoot.empty())
    return gRoot;
  // An empty variable counts as unset; any other value is returned without checking for the data
  // folders.
  if (const char* env = std::getenv("TINKERBOX_DATA_DIR"); env && *env)
    return env;
  if (std::filesystem::path beside = DataRootBeside(gExeFolder); !beside.empty())
    return beside;
#ifdef TB_SOURCE_DIR
  return TB_SOURCE_DIR;
#else
  return std::filesystem::current_path();
#endif
}

std::filesystem::path AssetPath(std::string_view relative) {
  // The argument must stay relative, since joining an absolute path discards everything to its
  // left.
  return DataRoot() / "assets" / std::filesystem::path(relative);
}

std::filesystem::path ContentPath(std::string_view relative) {
  return DataRoot() / "content" / std::filesystem::path(relative);
}

}  // namespace tb
