// Where a menu tile's parts go for a short or a long name, with or without a count.
#include "content/scene/tile_layout.h"

#include <nlohmann/json.hpp>

#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace tb {

namespace {

void Put(const Ref<RectTransform>& rt, Vec2 position, Vec2 size) {
  if (RectTransform* r = rt.Get()) {
    r->SetAnchoredPosition(position);
    r->sizeDelta = size;
  }
}

}  // namespace

bool TileLayout::LongName(const std::string& text) {
  size_t letters = 0;
  for (char c : text)
    letters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return letters > 12;
}

void TileLayout::Place(bool force) {
  const Text* n = name.Get();
  const Text* r = remaining.Get();
  const bool longName = n && LongName(n->text);
  const bool noCount = !r || r->text.empty();
  const int state = (longName ? 1 : 0) | (noCount ? 2 : 0);
  if (state == placed_ && !force)
    return;
  placed_ = state;
  const Vec2 titleAt{0, longName ? 80.0f : 66.0f};  // clear of the lights
  const Vec2 titleSize{280, longName ? 80.0f : 50.0f};
  Put(title, titleAt, titleSize);
  Put(lockedName, titleAt, titleSize);
  Put(icon, {0, longName ? 76.0f : 40.0f}, longName ? Vec2{116, 116} : Vec2{160, 160});
  Put(count, {0, longName ? 44.0f : 10.0f}, {200, longName ? 44.0f : 52.0f});
  if (noCount)  // two lines over the count's place and its own
    Put(caption, {0, longName ? 10.0f : -16.0f}, {280, 80});
  else
    Put(caption, {0, longName ? 0.0f : -38.0f}, {280, 40});
}

void TileLayout::DescribeState(nlohmann::ordered_json& out) const {
  out["longName"] = (placed_ & 1) != 0;
  out["noCount"] = (placed_ & 2) != 0;
}

}  // namespace tb
