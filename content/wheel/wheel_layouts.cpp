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

// Turns one layout file into a checked WheelLayout, and that into the solver's BoardModel.
// ParseWheelLayout reads the wheels, has LayOutTray give the loose ones their spots, then reads
// the places; LoadWheelLayouts runs it over a folder and adds the checks that span files. A check
// that fails here throws ContentError, through FailField when it concerns a field of one layout.
// SizeInfo indexes this table by enum value, so the rows must keep the order of WheelSize. Radius
// times speed stays near 36 (0.6 * 60 = 36, 0.85 * 42 = 35.7), so meshed rims keep pace.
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

constexpr float kPlateMargin = 0.1f;   // around the outermost gear on the plate
constexpr float kTrayMargin = 0.15f;   // above and below the largest loose gear in the tray
constexpr float kPlateTrayGap = 0.1f;  // between the plate and the tray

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

constexpr float kTrayRowGap = 0.3f;  // between rows of loose gears
// Shown in one row, loose gears keep this much room between them (8 px on a small phone) and less
// at the tray's ends.
constexpr float kTrayOneRowGap = 0.25f;
constexpr float kTrayEnd = 0.1f;

// The free band phones leave the gears, in screen pixels: the small and the tall portrait phone,
// the short and the long landscape one. A level's tray is laid out to frame the level largest on
// the worse of each pair.
struct Band {
  float width, height;
};
constexpr Band kPortraitBands[] = {{352, 454}, {381, 642}};
constexpr Band kLandscapeBands[] = {{400, 269}, {584, 292}};
constexpr Band kLongLandscapeBands[] = {{584, 292}, {584, 292}};

// Pixels a world unit gets for a frame of `size` on the worse of `bands`.
float SeenScale(Vec2 size, const Band (&bands)[2]) {
  float worst = 1e9f;
  for (const Band& band : bands)
    worst = std::min(worst, std::min(band.width / size.x, band.height / size.y));
  return worst;
}

// The loose gears in rows of `perRow` (file order, the last row holding what is left), at least
// `gap` apart, each row spread evenly over `width`, centred on `centre`: the tray's spots and its
// height.
struct TrayGrid {
  std::vector<Vec2> homes;  // per wheel, fixed ones unused
  float height = 0;
};

float LargestLoose(const WheelLayout& layout) {
  float loose = 0;
  for (const WheelData& w : layout.wheels)
    if (!w.fixed)
      loose = std::max(loose, SizeInfo(w.size).radius);
  return loose;
}

// The widest of the rows `perRow` loose gears to a row make, `gap` apart.
float WidestRow(const WheelLayout& layout, int perRow, float gap) {
  float widest = 0, width = 0;
  int inRow = 0;
  for (const WheelData& w : layout.wheels) {
    if (w.fixed)
      continue;
    width += 2 * SizeInfo(w.size).radius + (inRow > 0 ? gap : 0);
    widest = std::max(widest, width);
    if (++inRow == perRow) {
      inRow = 0;
      width = 0;
    }
  }
  return widest;
}

TrayGrid LayGrid(const WheelLayout& layout, int perRow, float gap, float width, Vec2 centre) {
  const float loose = LargestLoose(layout);
  int count = 0;
  for (const WheelData& w : layout.wheels)
    count += w.fixed ? 0 : 1;
  const int rows = (count + perRow - 1) / perRow;
  TrayGrid grid;
  grid.height = rows * 2 * loose + (rows - 1) * kTrayRowGap + 2 * kTrayMargin;
  grid.homes.assign(layout.wheels.size(), centre);
  const float room = width - 2 * kTrayEnd;
  const float topRow = centre.y + (rows - 1) * (2 * loose + kTrayRowGap) / 2;
  size_t first = 0;
  for (int row = 0; row < rows; ++row) {
    // This row's gears: the next `perRow` loose ones.
    std::vector<size_t> members;
    float used = 0;
    for (size_t i = first; i < layout.wheels.size() && static_cast<int>(members.size()) < perRow;
         ++i) {
      first = i + 1;
      if (layout.wheels[i].fixed)
        continue;
      used += 2 * SizeInfo(layout.wheels[i].size).radius;
      members.push_back(i);
    }
    used += gap * static_cast<float>(members.size() - 1);
    // Spread what is left evenly between and around them.
    const float spare = (room - used) / static_cast<float>(members.size() + 1);
    float x = centre.x - room / 2;
    const float y = topRow - row * (2 * loose + kTrayRowGap);
    for (size_t i : members) {
      const float r = SizeInfo(layout.wheels[i].size).radius;
      x += spare;
      grid.homes[i] = {x + r, y};
      x += 2 * r + gap;
    }
  }
  return grid;
}

int LooseCount(const WheelLayout& layout) {
  int loose = 0;
  for (const WheelData& w : layout.wheels)
    loose += w.fixed ? 0 : 1;
  return loose;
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

// A point of the machine turned a quarter counter-clockwise about `centre`.
Vec2 Turned(Vec2 p, Vec2 centre) {
  return {centre.x - (p.y - centre.y), centre.y + (p.x - centre.x)};
}

// The level shown with its machine (the plate, the fixed wheels and the places) as in its file or
// turned a quarter, and its tray in `lines` rows under the plate or columns at its right.
WheelLayout::Shown ShowLevel(const WheelLayout& layout, Vec2 plateCentre, Vec2 plate, bool turned,
                             bool beside, int lines) {
  WheelLayout::Shown shown;
  shown.turned = turned;
  shown.plateCentre = plateCentre;
  const Vec2 own = turned ? Vec2{plate.y, plate.x} : plate;
  const float loose = LargestLoose(layout);
  const int count = LooseCount(layout);
  const float top = plateCentre.y + own.y / 2;
  // Gears in more than one row or column keep more room between them.
  const float gap = !beside && lines == 1 ? kTrayOneRowGap : kTrayRowGap;
  TrayGrid grid;
  if (!beside) {
    const int perRow = (count + lines - 1) / lines;
    const float width = std::max(own.x, WidestRow(layout, perRow, gap) + 2 * kTrayEnd);
    const float height = lines * 2 * loose + (lines - 1) * kTrayRowGap + 2 * kTrayMargin;
    shown.plateSize = {width, own.y};
    shown.traySize = {width, height};
    shown.trayCentre = {plateCentre.x, top - own.y - kPlateTrayGap - height / 2};
    shown.frameSize = {width, own.y + kPlateTrayGap + height};
    grid = LayGrid(layout, perRow, gap, width, shown.trayCentre);
  } else {
    const int rows = (count + lines - 1) / lines;
    const int perRow = (count + rows - 1) / rows;
    const float width = WidestRow(layout, perRow, gap) + 2 * kTrayEnd;
    const float height =
        std::max(own.y, rows * 2 * loose + (rows - 1) * kTrayRowGap + 2 * kTrayMargin);
    shown.plateSize = own;
    shown.traySize = {width, height};
    shown.trayCentre = {plateCentre.x + own.x / 2 + kPlateTrayGap + width / 2, top - height / 2};
    shown.frameSize = {own.x + kPlateTrayGap + width, height};
    grid = LayGrid(layout, perRow, gap, width, shown.trayCentre);
  }
  shown.frameCentre = {plateCentre.x - own.x / 2 + shown.frameSize.x / 2,
                       top - shown.frameSize.y / 2};
  if (!beside)
    shown.frameCentre.x = plateCentre.x;
  for (size_t i = 0; i < layout.wheels.size(); ++i) {
    const WheelData& w = layout.wheels[i];
    shown.at.push_back(w.fixed ? (turned ? Turned(w.at, plateCentre) : w.at) : grid.homes[i]);
  }
  for (Vec2 p : layout.places)
    shown.places.push_back(turned ? Turned(p, plateCentre) : p);
  return shown;
}

// What a way of showing the level is worth on `bands`: first how near its smallest gear and the
// narrowest gap between gears come to a thumb's floor (44 px across, 8 px apart), then how large
// it is seen.
struct Worth {
  float floor = 0;  // 1 where both are met
  float scale = 0;
  bool operator>(const Worth& o) const {
    if (std::fabs(floor - o.floor) > 1e-3f)
      return floor > o.floor;
    return scale > o.scale;
  }
};

Worth WorthOf(const WheelLayout& layout, const WheelLayout::Shown& shown, float gap,
              const Band (&bands)[2]) {
  float smallest = 1e9f;
  for (const WheelData& w : layout.wheels)
    smallest = std::min(smallest, 2 * SizeInfo(w.size).radius);
  const float scale = SeenScale(shown.frameSize, bands);
  return {std::min({1.0f, scale * smallest / 44, scale * gap / 8}), scale};
}

// Of the ways to show the level on `bands`, the one worth most; a turned machine or more rows
// must frame it a little larger than the plain way to be chosen.
WheelLayout::Shown ShowLargest(const WheelLayout& layout, Vec2 plateCentre, Vec2 plate, bool beside,
                               const Band (&bands)[2], bool mayTurn) {
  WheelLayout::Shown best;
  Worth bestWorth{-1, -1};
  const int count = LooseCount(layout);
  for (int turn = 0; turn <= (mayTurn ? 1 : 0); ++turn)
    for (int lines = 1; lines <= 3 && lines <= count; ++lines) {
      WheelLayout::Shown shown = ShowLevel(layout, plateCentre, plate, turn == 1, beside, lines);
      const float gap = !beside && lines == 1 ? kTrayOneRowGap : kTrayRowGap;
      Worth worth = WorthOf(layout, shown, gap, bands);
      worth.scale *= 1 - 0.01f * static_cast<float>(turn + (beside ? 0 : lines - 1));
      if (worth > bestWorth) {
        bestWorth = worth;
        best = std::move(shown);
      }
    }
  return best;
}

// The plate around what the level holds, a loose gear of the largest size on every place; under
// it on a portrait screen the tray in one to three rows, at its right on a landscape one in one
// to three columns, the machine turned a quarter where that frames it larger.
void FrameLevel(WheelLayout& layout) {
  const float loose = LargestLoose(layout);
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
  const Vec2 plate{high.x - low.x + 2 * kPlateMargin, high.y - low.y + 2 * kPlateMargin};
  const Vec2 centre = (low + high) * 0.5f;
  layout.portrait = ShowLargest(layout, centre, plate, false, kPortraitBands, true);
  layout.landscape = ShowLargest(layout, centre, plate, true, kLandscapeBands, true);
  layout.landscapeLong = ShowLargest(layout, centre, plate, true, kLongLandscapeBands, true);
  // The solver's idea of where a loose wheel waits: the tray under the plate as the file has it,
  // well away from every fixed wheel.
  const WheelLayout::Shown plain = ShowLargest(layout, centre, plate, false, kPortraitBands, false);
  for (size_t i = 0; i < layout.wheels.size(); ++i)
    if (!layout.wheels[i].fixed)
      layout.wheels[i].at = plain.at[i];
}

}  // namespace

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

// Wheels and places are copied in order, so an index into the layout means the same wheel or place
// on the board.
wheel::BoardModel WheelBoard(const WheelLayout& layout) {
  wheel::BoardModel board;
  for (const WheelData& w : layout.wheels) {
    wheel::WheelModel m;
    m.id = w.id;
    // For a loose wheel this is the tray spot set by LayOutTray.
    m.home = w.at;
    m.radius = SizeInfo(w.size).radius;
    m.fixed = w.fixed;
    m.finish = w.finish;
    m.turning = w.driving;
    // -1 is clockwise and 1 counter-clockwise; a loose wheel has 0, no direction of its own yet.
    m.direction = w.fixed ? (w.clockwise ? -1 : 1) : 0;
    board.wheels.push_back(std::move(m));
  }
  board.places = layout.places;
  return board;
}

}  // namespace tb
