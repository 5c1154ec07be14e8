// The odd picture of a pair made from the normal one: one named part of its SVG (the element
// whose id is the part's name) removed, recoloured, moved or swapped for another part that the
// picture keeps unseen in its <defs>. A pair then ships one picture, not two.
#pragma once

#include <string>

namespace tb {

struct PartChange {
  enum class Kind { Remove, Recolour, Move, Swap };
  Kind kind = Kind::Remove;
  std::string part;      // the id of the element that changes
  std::string from, to;  // Recolour: every fill or stroke of colour `from` in the part becomes `to`
  float dx = 0, dy = 0;  // Move: in the picture's own units
  std::string with;      // Swap: the id of the element in <defs> drawn in the part's place
};

// `svg` with `change` made; empty, with the reason in `error`, when the part is missing, named
// twice or hidden in <defs>, a recolour finds no such colour in it, or the swap's part is missing
// or would show in the normal picture too (outside <defs>).
std::string ApplyPartChange(const std::string& svg, const PartChange& change, std::string& error);

}  // namespace tb
