// Reading and checking the wheel puzzle's layouts, and laying the loose wheels out in the tray.
#include "content/wheel/wheel_layouts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <set>

#include "engine/core/assets.h"

namespace tb {

namespace {

const WheelSizeInfo kSizes[] = {
    {"small", "gear_small", 0.6f, 60.0f},
    {"medium", "gear_medium", 0.85f, 42.0f},
    {"large", "gear_large", 1.1f, 33.0f},
};

std::string Number(float v) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(v));
  return buffer;
}

WheelSize ReadSize(const AssetReader& r) {
  const std::string name = r.String("size");
  for (size_t i = 0; i < std::size(kSizes); ++i)
    if (name == kSizes[i].name)
      return static_cast<WheelSize>(i);
  r.FailField("size", "\"" + name + "\" is not small, medium or large");
}

// A point of the machine, above the tray and inside the area.
Vec2 ReadMachinePoint(const AssetReader& r, const char* field, float reach) {
  const std::vector<float> xy = r.Floats(field);
  if (xy.size() != 2)
    r.FailField(field, "must be [x, y]");
  const Vec2 p{xy[0], xy[1]};
  const Vec2 half = kWheelArea * 0.5f;
  if (p.x - reach < -half.x || p.x + reach > half.x || p.y + reach > half.y ||
      p.y - reach < kWheelMachineBottom)
    r.FailField(field, "[" + Number(p.x) + ", " + Number(p.y) +
                           "] does not fit in the machine (x within " + Number(half.x) +
                           ", y from " + Number(kWheelMachineBottom) + " to " + Number(half.y) +
                           ")");
  return p;
}

constexpr float kPlateMargin = 0.3f;    // around the outermost gear on the plate
constexpr float kTrayMargin = 0.25f;    // above and below the largest loose gear in the tray
constexpr float kPlateTrayGap = 0.15f;  // between the plate and the tray

// The loose wheels' row, side by side with the least gap between them.
float LooseRowWidth(const WheelLayout& layout) {
  float width = 0;
  int loose = 0;
  for (const WheelData& w : layout.wheels)
    if (!w.fixed) {
      width += 2 * SizeInfo(w.size).radius + (loose > 0 ? kWheelTrayGap : 0);
      ++loose;
    }
  return width;
}

void CheckTray(const AssetReader& reader, const WheelLayout& layout) {
  int loose = 0;
  for (const WheelData& w : layout.wheels)
    loose += w.fixed ? 0 : 1;
  if (loose == 0)
    reader.FailField("wheels", "no loose wheel to place");
  if (loose > kWheelMaxLoose)
    reader.FailField("wheels", "more than " + std::to_string(kWheelMaxLoose) + " loose wheels");
  const float room = kWheelTrayWidest - 2 * kWheelTrayGap;
  const float width = LooseRowWidth(layout);
  if (width > room)
    reader.FailField("wheels", "the loose wheels need " + Number(width) +
                                   " units of tray, it has " + Number(room));
}

// The plate around what the level holds, a loose gear of the largest size on every place, and
// the tray under it.
void FrameLevel(WheelLayout& layout) {
  float loose = 0;
  for (const WheelData& w : layout.wheels)
    if (!w.fixed)
      loose = std::max(loose, SizeInfo(w.size).radius);
  Vec2 low{1e9f, 1e9f}, high{-1e9f, -1e9f};
  auto cover = [&](Vec2 at, float reach) {
    low = {std::min(low.x, at.x - reach), std::min(low.y, at.y - reach)};
    high = {std::max(high.x, at.x + reach), std::max(high.y, at.y + reach)};
  };
  for (const WheelData& w : layout.wheels)
    if (w.fixed)
      cover(w.at, SizeInfo(w.size).radius);
  for (Vec2 p : layout.places)
    cover(p, loose);
  const float width =
      std::max(high.x - low.x + 2 * kPlateMargin, LooseRowWidth(layout) + 2 * kWheelTrayGap);
  layout.plateCentre = (low + high) * 0.5f;
  layout.plateSize = {width, high.y - low.y + 2 * kPlateMargin};
  layout.traySize = {width, 2 * loose + 2 * kTrayMargin};
  layout.trayY = low.y - kPlateMargin - kPlateTrayGap - layout.traySize.y / 2;
}

// The loose wheels side by side in the tray, in file order, the row centred.
void LayOutTray(WheelLayout& layout) {
  int loose = 0;
  for (const WheelData& w : layout.wheels)
    loose += w.fixed ? 0 : 1;
  const float room = layout.traySize.x - 2 * kWheelTrayGap;
  // Spread what is left evenly between and around them.
  const float spare = (room - LooseRowWidth(layout)) / static_cast<float>(loose + 1);
  float x = layout.plateCentre.x - room / 2;
  for (WheelData& w : layout.wheels) {
    if (w.fixed)
      continue;
    const float r = SizeInfo(w.size).radius;
    x += spare;
    w.at = {x + r, layout.trayY};
    x += 2 * r + kWheelTrayGap;
  }
}

}  // namespace

Vec2 WheelLayout::FrameCentre() const {
  const float top = plateCentre.y + plateSize.y / 2;
  const float bottom = trayY - traySize.y / 2;
  return {plateCentre.x, (top + bottom) / 2};
}

Vec2 WheelLayout::FrameSize() const {
  const float top = plateCentre.y + plateSize.y / 2;
  const float bottom = trayY - traySize.y / 2;
  return {plateSize.x, top - bottom};
}

const WheelSizeInfo& SizeInfo(WheelSize size) {
  return kSizes[static_cast<size_t>(size)];
}

WheelLayout ParseWheelLayout(const AssetReader& reader) {
  reader.ExpectObject();
  reader.AllowOnly({"name", "template", "wheels", "places"});
  WheelLayout layout;
  layout.source = reader.Source();
  layout.name = reader.String("name");
  if (layout.name.empty())
    reader.FailField("name", "empty layout name");
  layout.templateName = reader.String("template");
  if (layout.templateName.empty())
    reader.FailField("template", "empty template name");

  std::set<std::string> ids;
  int drivers = 0, finishes = 0;
  const std::vector<AssetReader> wheels = reader.Items("wheels");
  for (const AssetReader& r : wheels) {
    r.ExpectObject();
    r.AllowOnly({"id", "size", "fixed", "driving", "finish", "clockwise", "at"});
    WheelData w;
    w.id = r.String("id");
    if (w.id.empty())
      r.FailField("id", "empty id");
    if (!ids.insert(w.id).second)
      r.FailField("id", "\"" + w.id + "\" is used twice in this layout");
    w.size = ReadSize(r);
    w.fixed = r.Bool("fixed", false);
    w.driving = r.Bool("driving", false);
    w.finish = r.Bool("finish", false);
    if ((w.driving || w.finish) && !w.fixed)
      r.FailField(w.driving ? "driving" : "finish", "only a fixed wheel can drive or finish");
    if (w.driving && w.finish)
      r.FailField("finish", "a driving wheel cannot be the finish too");
    if (w.fixed) {
      w.clockwise = r.Bool("clockwise");
      w.at = ReadMachinePoint(r, "at", SizeInfo(w.size).radius);
    } else if (r.Has("clockwise") || r.Has("at")) {
      r.FailField(r.Has("at") ? "at" : "clockwise",
                  "a loose wheel waits in the tray and turns the way its place says");
    }
    drivers += w.driving ? 1 : 0;
    finishes += w.finish ? 1 : 0;
    layout.wheels.push_back(std::move(w));
  }
  if (drivers == 0)
    reader.FailField("wheels", "no driving wheel");
  if (finishes != 1)
    reader.FailField("wheels", "needs exactly one finish wheel");
  CheckTray(reader, layout);

  const std::vector<AssetReader> places = reader.Items("places");
  if (places.empty())
    reader.FailField("places", "no place to put a wheel on");
  for (size_t i = 0; i < places.size(); ++i) {
    places[i].ExpectObject();
    places[i].AllowOnly({"at"});
    // Room for a small wheel at least.
    const Vec2 p = ReadMachinePoint(places[i], "at", SizeInfo(WheelSize::Small).radius);
    // Each place's drop circle is its own: the drop test would otherwise pick one by order.
    for (size_t j = 0; j < layout.places.size(); ++j)
      if ((layout.places[j] - p).Length() < 2 * kWheelDropRadius)
        places[i].FailField("at", "too near place " + std::to_string(j) + " to tell them apart");
    layout.places.push_back(p);
  }
  FrameLevel(layout);
  LayOutTray(layout);
  return layout;
}

kit::LevelFolder<WheelLayout> ReadWheelLayouts(const std::filesystem::path& folder) {
  return kit::ReadLevelFolder<WheelLayout>(
      folder, {ParseWheelLayout,
               "no layouts",
               {{"name", [](const WheelLayout& l) { return l.name; }, "is used by another layout"},
                {"template", [](const WheelLayout& l) { return l.templateName; },
                 "is used by another layout"}}});
}

std::vector<WheelLayout> LoadWheelLayouts(const std::filesystem::path& folder) {
  return ReadWheelLayouts(folder).All();
}

std::filesystem::path WheelLayoutsFolder() {
  return ContentPath("wheel/layouts");
}

wheel::BoardModel WheelBoard(const WheelLayout& layout) {
  wheel::BoardModel board;
  for (const WheelData& w : layout.wheels) {
    wheel::WheelModel m;
    m.id = w.id;
    m.home = w.at;
    m.radius = SizeInfo(w.size).radius;
    m.fixed = w.fixed;
    m.finish = w.finish;
    m.turning = w.driving;
    m.direction = w.fixed ? (w.clockwise ? -1 : 1) : 0;
    board.wheels.push_back(std::move(m));
  }
  board.places = layout.places;
  return board;
}

}  // namespace tb
