// Image state for the automation dump.
#include "engine/ui/image.h"

#include <nlohmann/json.hpp>

#include "engine/ui/ui_tree.h"

namespace tb {

namespace {
// Writes an image's current state into a JSON object, giving the fill method as a lower-case word
// rather than its enum number.
const char* FillMethodName(FillMethod m) {
  switch (m) {
    case FillMethod::Horizontal:
      return "horizontal";
    case FillMethod::Vertical:
      return "vertical";
    case FillMethod::Radial360:
      return "radial360";
    case FillMethod::None:
      // Leaves the switch so that None shares the final return with any value outside the enum.
      break;
  }
  return "none";
}
}  // namespace

void Image::DescribeState(nlohmann::ordered_json& out) const {
  out["sprite"] = sprite;
  out["color"] = ui_detail::ToJson(color);
  out["fillMethod"] = FillMethodName(fillMethod);
  out["fillAmount"] = fillAmount;
  out["enabled"] = Enabled();
  out["raycastTarget"] = raycastTarget;
}

}  // namespace tb
