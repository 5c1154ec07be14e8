// Whole-file reads for the content, sprites and other text the app loads.
#include "engine/core/file_text.h"

#include <fstream>

namespace tb {

bool ReadFileText(const std::filesystem::path& file, std::string& out) {
  out.clear();
  std::ifstream in(file, std::ios::binary);
  if (!in)
    return false;
  char block[16384];
  while (in.read(block, sizeof block) || in.gcount() > 0)
    out.append(block, static_cast<size_t>(in.gcount()));
  return true;
}

}  // namespace tb
