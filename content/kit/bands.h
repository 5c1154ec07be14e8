// Bands of a game's levels for the catalogue's template rotation: the levels in file order (easiest
// first) split into consecutive bands, one template each, so each start plays the next band.
#pragma once

#include <string>
#include <vector>

namespace tb::kit {

// Band `band` of `bands` (0 first); empty outside that range. Earlier bands are never larger.
template <class T>
std::vector<T> Band(const std::vector<T>& all, int band, int bands) {
  if (bands <= 0 || band < 0 || band >= bands)
    return {};
  const size_t n = all.size(), b = static_cast<size_t>(band), count = static_cast<size_t>(bands);
  return {all.begin() + static_cast<long>(b * n / count),
          all.begin() + static_cast<long>((b + 1) * n / count)};
}

// The template of band `band`: the first band keeps the game's name, later ones add 2, 3, ...
inline std::string BandTemplateName(const std::string& first, int band) {
  return band == 0 ? first : first + std::to_string(band + 1);
}

}  // namespace tb::kit
