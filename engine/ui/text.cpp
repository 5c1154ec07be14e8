// Text state for the automation dump.
#include "engine/ui/text.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/ui/ui_tree.h"

namespace tb {

void Text::DescribeState(nlohmann::ordered_json& out) const {
  out["text"] = text;
  out["fontSize"] = fontSize;
  // The size the text is drawn at on screen, as the painter takes it (screen audits read it).
  out["fontPixels"] = fontSize * std::fabs(GetTransform().LossyScale().y);
  out["bold"] = bold;
  out["color"] = ui_detail::ToJson(color);
  out["enabled"] = Enabled();
}

}  // namespace tb
