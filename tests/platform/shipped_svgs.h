// The app's sprites as the build lays them out, each with its SVG text: tests that must hold
// for every shipped picture walk this list.
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace tb::test {

struct ShippedSvg {
  std::filesystem::path path;
  std::string text;
};

inline std::filesystem::path ShippedSpritesFolder() {
  return std::filesystem::path(TB_BINARY_DIR) / "assets" / "sprites";
}

// Sorted by path, so a failure names the same sprite first on every run.
inline std::vector<ShippedSvg> ShippedSvgs() {
  std::vector<ShippedSvg> out;
  for (const auto& entry : std::filesystem::directory_iterator(ShippedSpritesFolder())) {
    if (entry.path().extension() != ".svg")
      continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    out.push_back({entry.path(), text.str()});
  }
  std::sort(out.begin(), out.end(),
            [](const ShippedSvg& a, const ShippedSvg& b) { return a.path < b.path; });
  return out;
}

}  // namespace tb::test
