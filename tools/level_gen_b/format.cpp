// Small helpers every generator writes its files with.
#include <cmath>
#include <cstdio>
#include <string>

#include "tools/level_gen_b/level_gen.h"

namespace tb::levelgen {

std::string FilePrefix(int level) {
  char text[8];
  std::snprintf(text, sizeof text, "%02d_", level);
  return text;
}

std::string Number(double value, int decimals) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  std::string out = text;
  // Without a point the zeros are significant: "120" must stay, while "2.50" becomes "2.5" and
  // "3.00" becomes "3".
  if (out.find('.') != std::string::npos) {
    while (out.back() == '0')
      out.pop_back();
    if (out.back() == '.')
      out.pop_back();
  }
  // A tiny negative such as -0.001 at two places prints "-0.00", which the trimming leaves as
  // "-0".
  if (out == "-0")
    out = "0";
  return out;
}

}  // namespace tb::levelgen
