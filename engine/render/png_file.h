// Writing a picture as a PNG file that is either whole or reported as not written.
#pragma once

#include <string>

struct SDL_Surface;

namespace tb {

// Encodes `surface` as PNG in memory, then writes every byte to `path` and closes it, checking
// each step (a full disk shows only in a short write or at close). False, with the reason in
// `error`, when any step fails.
bool WritePngFile(SDL_Surface* surface, const std::string& path, std::string* error);

}  // namespace tb
