// Where packaged files live: sprites, sounds, fonts and content JSON.
#pragma once

#include <filesystem>
#include <string_view>

namespace tb {

// The folder holding assets/ and content/, the first of: $TINKERBOX_DATA_DIR; the executable's
// own folder when it holds them (a build tree, which copies them there); the installed data
// folder beside the executable's (games/../share/games/tinkerbox as installed, so an install can
// move); the source tree.
std::filesystem::path DataRoot();
void SetDataRoot(std::filesystem::path root);  // tests and tools
// DataRoot()/assets/<relative>, e.g. AssetPath("sprites/card_back.svg").
std::filesystem::path AssetPath(std::string_view relative);
// DataRoot()/content/<relative>.
std::filesystem::path ContentPath(std::string_view relative);
// The running executable's folder, consulted by DataRoot (main sets it at start).
void SetExecutableFolder(std::filesystem::path folder);
// Where the running executable is: the system's answer when it has one (so a program started
// through PATH or a symlink is found), else `argv0` made absolute.
std::filesystem::path ExecutableFolder(const char* argv0);
// The installed data folder relative to the installed executable's folder, as the build's install
// rules lay them out (../share/games/tinkerbox by default).
std::filesystem::path InstalledDataFromExecutable();
// The data folder for an executable in `folder`: the folder itself or the installed data folder
// beside it, whichever holds assets/ and content/; empty when neither does.
std::filesystem::path DataRootBeside(const std::filesystem::path& folder);

}  // namespace tb
