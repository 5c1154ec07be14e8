// Where packaged files live: sprites, sounds, fonts and content JSON.
#pragma once

#include <filesystem>
#include <string_view>

namespace tb {

// The folder holding assets/ and content/: $TINKERBOX_DATA_DIR if set, else the folder next to
// the executable when it holds them (the build copies them there), else the source tree.
std::filesystem::path DataRoot();
void SetDataRoot(std::filesystem::path root);  // tests and tools
// DataRoot()/assets/<relative>, e.g. AssetPath("sprites/card_back.svg").
std::filesystem::path AssetPath(std::string_view relative);
// DataRoot()/content/<relative>.
std::filesystem::path ContentPath(std::string_view relative);
// The path of the running executable's folder (set from main's argv[0]).
void SetExecutableFolder(std::filesystem::path folder);

}  // namespace tb
