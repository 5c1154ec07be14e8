// Reads a whole file into a string, in blocks: a stream copied into a string stream goes a
// character at a time, which was most of the time a browser start spent reading its files.
#pragma once

#include <filesystem>
#include <string>

namespace tb {

// False when the file cannot be opened; `out` then holds nothing. A file that opens but cannot
// be read (a folder) gives what could be read, possibly nothing.
bool ReadFileText(const std::filesystem::path& file, std::string& out);

}  // namespace tb
