// Reading and checking the wheel puzzle's layouts, and laying the loose wheels out in the tray.
#include "content/wheel/wheel_layouts.h"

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

[[noreturn]] void FailField(const AssetReader& reader, const std::string& field,
                            const std::string& message) {
  // Path() is empty at the root of the file, where the field stands alone; deeper down the two are
  // joined with a dot.
  const std::string path = reader.Path().empty() ? field : reader.Path() + "." + field;
  throw ContentError(reader.Source() + ": field \"" + path + "\": " + message);
}

std::string Number(float v) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(v));
  return buffer;
}

WheelSize ReadSize(const AssetReader& r) {
  const std::string name = r.String("size");
  // The row found doubles as the enum value: "medium" is row 1, WheelSize::Medium.
  for (size_t i = 0; i < std::size(kSizes); ++i)
    if (name == kSizes[i].name)
      return static_cast<WheelSize>(i);
  FailField(r, "size", "\"" + name + "\" is not small, medium or large");
}

// A point of the machine, above the tray and inside the area.
Vec2 ReadMachinePoint(const AssetReader& r, const char* field, float reach) {
  const std::vector<float> xy = r.Floats(field);
  if (xy.size() != 2)
    FailField(r, field, "must be [x, y]");
  const Vec2 p{xy[0], xy[1]};
  const Vec2 half = kWheelArea * 0.5f;
  // The whole circle of radius `reach` must fit, not just its centre. With the area 9.6 by 14 and
  // a medium wheel (0.85), x may run from -3.95 to 3.95 and y from -3.05 to 6.15.
  if (p.x - reach < -half.x || p.x + reach > half.x || p.y + reach > half.y ||
      p.y - reach < kWheelMachineBottom)
    FailField(r, field,
              "[" + Number(p.x) + ", " + Number(p.y) + "] does not fit in the machine (x within " +
                  Number(half.x) + ", y from " + Number(kWheelMachineBottom) + " to " +
                  Number(half.y) + ")");
  return p;
}

// The loose wheels side by side in the tray, in file order, the row centred.
void LayOutTray(const AssetReader& reader, WheelLayout& layout) {
  float width = 0;
  int loose = 0;
  for (const WheelData& w : layout.wheels)
    if (!w.fixed) {
      // The gap is counted from the second loose wheel on, so n wheels carry n - 1 gaps.
      width += 2 * SizeInfo(w.size).radius + (loose > 0 ? kWheelTrayGap : 0);
      ++loose;
    }
  if (loose == 0)
    FailField(reader, "wheels", "no loose wheel to place");
  // Count and width are separate limits: six small wheels need 6 * 1.2 + 5 * 0.2 = 8.2 units and
  // fit in 9.0, while five medium ones need 9.3 and do not.
  if (loose > kWheelMaxLoose)
    FailField(reader, "wheels", "more than " + std::to_string(kWheelMaxLoose) + " loose wheels");
  // One gap stays free at each end of the tray: 9.4 - 0.4 = 9.0.
  const float room = kWheelTraySize.x - 2 * kWheelTrayGap;
  if (width > room)
    FailField(reader, "wheels",
              "the loose wheels need " + Number(width) + " units of tray, it has " + Number(room));
  // Spread what is left evenly between and around them.
  const float spare = (room - width) / static_cast<float>(loose + 1);
  // x is the left edge of the next free stretch. Two medium wheels have width 3.6 and spare (9.0 -
  // 3.6) / 3 = 1.8, so x goes from -4.5 to -2.7 and the centres land at -1.85 and 1.85.
  float x = -room / 2;
  for (WheelData& w : layout.wheels) {
    // Fixed wheels keep the position read from the file.
    if (w.fixed)
      continue;
    const float r = SizeInfo(w.size).radius;
    x += spare;
    w.at = {x + r, kWheelTrayY};
    x += 2 * r + kWheelTrayGap;
  }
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
    FailField(reader, "name", "empty layout name");
  layout.templateName = reader.String("template");
  if (layout.templateName.empty())
    FailField(reader, "template", "empty template name");

  std::set<std::string> ids;
  int drivers = 0, finishes = 0;
  const std::vector<AssetReader> wheels = reader.Items("wheels");
  for (const AssetReader& r : wheels) {
    r.ExpectObject();
    r.AllowOnly({"id", "size", "fixed", "driving", "finish", "clockwise", "at"});
    WheelData w;
    w.id = r.String("id");
    if (w.id.empty())
      FailField(r, "id", "empty id");
    // insert reports false for an id already in the set, so the later wheel of the pair gets the
    // error.
    if (!ids.insert(w.id).second)
      FailField(r, "id", "\"" + w.id + "\" is used twice in this layout");
    w.size = ReadSize(r);
    w.fixed = r.Bool("fixed", false);
    w.driving = r.Bool("driving", false);
    w.finish = r.Bool("finish", false);
    // Checked before the position is read, so a loose wheel can never be counted as a driver or
    // finish below.
    if ((w.driving || w.finish) && !w.fixed)
      FailField(r, w.driving ? "driving" : "finish", "only a fixed wheel can drive or finish");
    if (w.driving && w.finish)
      FailField(r, "finish", "a driving wheel cannot be the finish too");
    if (w.fixed) {
      w.clockwise = r.Bool("clockwise");
      w.at = ReadMachinePoint(r, "at", SizeInfo(w.size).radius);
    } else if (r.Has("clockwise") || r.Has("at")) {
      FailField(r, r.Has("at") ? "at" : "clockwise",
                "a loose wheel waits in the tray and turns the way its place says");
    }
    drivers += w.driving ? 1 : 0;
    finishes += w.finish ? 1 : 0;
    layout.wheels.push_back(std::move(w));
  }
  // Several driving wheels are allowed, but the finish must be exactly one.
  if (drivers == 0)
    FailField(reader, "wheels", "no driving wheel");
  if (finishes != 1)
    FailField(reader, "wheels", "needs exactly one finish wheel");
  // Has to wait until the whole list is read, because the spacing depends on the total width and
  // number of loose wheels.
  LayOutTray(reader, layout);

  const std::vector<AssetReader> places = reader.Items("places");
  if (places.empty())
    FailField(reader, "places", "no place to put a wheel on");
  // Each place is compared with those accepted before it, which covers every pair once. Centres
  // must be at least 2 * 0.55 = 1.1 apart, and the message gives the earlier place's zero-based
  // index.
  for (size_t i = 0; i < places.size(); ++i) {
    places[i].ExpectObject();
    places[i].AllowOnly({"at"});
    // Room for a small wheel at least.
    const Vec2 p = ReadMachinePoint(places[i], "at", SizeInfo(WheelSize::Small).radius);
    // Each place's drop circle is its own: the drop test would otherwise pick one by order.
    for (size_t j = 0; j < layout.places.size(); ++j)
      if ((layout.places[j] - p).Length() < 2 * kWheelDropRadius)
        FailField(places[i], "at", "too near place " + std::to_string(j) + " to tell them apart");
    layout.places.push_back(p);
  }
  return layout;
}

std::vector<WheelLayout> LoadWheelLayouts(const std::filesystem::path& folder) {
  std::vector<WheelLayout> layouts = LoadFolder(folder, ParseWheelLayout);
  if (layouts.empty())
    throw ContentError(folder.string() + ": no layouts");
  // Two sets, so a layout's name may equal another's template name; only repeats of the same kind
  // are refused.
  std::set<std::string> names, templates;
  for (const WheelLayout& l : layouts) {
    if (!names.insert(l.name).second)
      throw ContentError(l.source + ": field \"name\": \"" + l.name +
                         "\" is used by another layout");
    if (!templates.insert(l.templateName).second)
      throw ContentError(l.source + ": field \"template\": \"" + l.templateName +
                         "\" is used by another layout");
  }
  return layouts;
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
