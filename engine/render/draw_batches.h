// DrawBatcher: a frame's draws reordered so that draws of one texture follow each other, with
// the same picture. A draw moves next to another of its texture when nothing drawn in between
// overlaps it: it covers other pixels than those draws, so which goes first cannot matter.
// Changing texture between draws is what a renderer pays for (a software GL driver keeps tens
// of kilobytes of every frame per change; a GPU rebinds).
#pragma once

#include <cstddef>
#include <vector>

namespace tb {

struct DrawBox {
  float minX = 0, minY = 0, maxX = 0, maxY = 0;
  // Boxes that only touch share no pixel.
  bool Overlaps(const DrawBox& o) const {
    return minX < o.maxX && o.minX < maxX && minY < o.maxY && o.minY < maxY;
  }
  void Add(const DrawBox& o);
};

class DrawBatcher {
 public:
  // How many runs of one texture a draw looks across for its own: bounds the work per draw in a
  // crowded frame.
  static constexpr size_t kLookAcross = 64;

  void Clear() { draws_.clear(); }
  // The next draw in painter's order: its texture (any identity; null is one too) and the box
  // its pixels lie in.
  void Add(const void* texture, const DrawBox& box) { draws_.push_back({texture, box}); }
  // The draws' indices in the order to draw them, each once.
  const std::vector<size_t>& Order();

 private:
  struct Draw {
    const void* texture;
    DrawBox box;
  };
  struct Run {
    const void* texture;
    DrawBox box;         // around every draw of the run
    size_t first, last;  // positions in the sequence, linked through next_
  };
  // One pass over `sequence` (draw indices): each draw joins the latest run of its texture that
  // no later run between them overlaps; the runs then make the new sequence. Backwards, draws
  // move later instead of earlier.
  void Pass(bool backwards);

  std::vector<Draw> draws_;
  std::vector<size_t> sequence_, next_, order_;
  std::vector<Run> runs_;
};

}  // namespace tb
