// Text state for the automation dump.
#include "engine/ui/text.h"

#include <nlohmann/json.hpp>

#include "engine/ui/ui_tree.h"

namespace tb {

void Text::DescribeState(nlohmann::ordered_json& out) const {
  out["text"] = text;
  out["fontSize"] = fontSize;
  out["bold"] = bold;
  out["color"] = ui_detail::ToJson(color);
  out["enabled"] = Enabled();
}

}  // namespace tb
