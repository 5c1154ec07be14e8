// Colour parsing for authored hex colours.
#include "engine/core/math.h"

#include <cstring>

namespace tb {

static int HexDigit(char c) {
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  if (c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  return -1;
}

Color Color::Hex(const char* hex) {
  if (!hex || hex[0] != '#')
    return White();
  // Counts the characters after '#'; checking for 6 or 8 first keeps the paired reads below inside
  // the string.
  size_t n = std::strlen(hex + 1);
  if (n != 6 && n != 8)
    return White();
  float ch[4] = {1, 1, 1, 1};
  for (size_t i = 0; i < n / 2; ++i) {
    int hi = HexDigit(hex[1 + 2 * i]), lo = HexDigit(hex[2 + 2 * i]);
    if (hi < 0 || lo < 0)
      return White();
    // Maps 0..255 to 0..1: "80" is 8 * 16 + 0 = 128, about 0.502. Six digits leave alpha at 1.
    ch[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  return {ch[0], ch[1], ch[2], ch[3]};
}

}  // namespace tb
