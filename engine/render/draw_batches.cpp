// Draws of one texture put together where nothing in between overlaps them.
#include "engine/render/draw_batches.h"

#include <algorithm>
#include <numeric>

namespace tb {

namespace {
constexpr size_t kNone = static_cast<size_t>(-1);
}

void DrawBox::Add(const DrawBox& o) {
  minX = std::min(minX, o.minX), minY = std::min(minY, o.minY);
  maxX = std::max(maxX, o.maxX), maxY = std::max(maxY, o.maxY);
}

const std::vector<size_t>& DrawBatcher::Order() {
  sequence_.resize(draws_.size());
  std::iota(sequence_.begin(), sequence_.end(), size_t{0});
  // Moving draws earlier gathers what comes first (the tiles' backgrounds under everything
  // else); moving them later then gathers what comes last (the marks on top of each tile).
  Pass(false);
  Pass(true);
  order_.swap(sequence_);
  return order_;
}

void DrawBatcher::Pass(bool backwards) {
  const size_t n = sequence_.size();
  runs_.clear();
  next_.assign(n, kNone);
  for (size_t k = 0; k < n; ++k) {
    const size_t at = backwards ? n - 1 - k : k;
    const Draw& d = draws_[sequence_[at]];
    const size_t stop = runs_.size() > kLookAcross ? runs_.size() - kLookAcross : 0;
    bool joined = false;
    for (size_t r = runs_.size(); r-- > stop;) {
      Run& run = runs_[r];
      if (run.texture == d.texture) {
        next_[run.last] = at;
        run.last = at;
        run.box.Add(d.box);
        joined = true;
        break;
      }
      if (run.box.Overlaps(d.box))
        break;  // it must stay on that side of this run
    }
    if (!joined)
      runs_.push_back({d.texture, d.box, at, at});
  }
  order_.clear();
  for (const Run& run : runs_)
    for (size_t p = run.first; p != kNone; p = next_[p])
      order_.push_back(sequence_[p]);
  if (backwards)
    std::reverse(order_.begin(), order_.end());
  sequence_.swap(order_);
}

}  // namespace tb
