// Text state for the automation dump.
#include "engine/ui/text.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/scene_object.h"
#include "engine/ui/ui_tree.h"

namespace tb {

void Text::Say(const TextRef& ref) {
  ref_ = ref;
  said_ = Resolve(ref_);
  text = said_;
}

void Text::Retranslate() {
  if (ref_.key.empty() || text != said_)
    return;
  said_ = Resolve(ref_);
  text = said_;
}

void RetranslateTexts(SceneObject& root) {
  if (Text* t = root.GetComponent<Text>())
    t->Retranslate();
  for (const auto& child : root.Children())
    RetranslateTexts(*child);
}

void Text::DescribeState(nlohmann::ordered_json& out) const {
  out["text"] = text;
  if (!ref_.key.empty())
    out["key"] = ref_.key;
  out["fontSize"] = fontSize;
  // The size the text is drawn at on screen, as the painter takes it (screen audits read it).
  out["fontPixels"] = fontSize * std::fabs(GetTransform().LossyScale().y);
  out["bold"] = bold;
  static const char* const kAlignments[] = {"TopLeft",    "Top",    "TopRight",
                                            "Left",       "Center", "Right",
                                            "BottomLeft", "Bottom", "BottomRight"};
  out["alignment"] = kAlignments[static_cast<int>(alignment)];
  out["color"] = ui_detail::ToJson(color);
  out["enabled"] = Enabled();
}

}  // namespace tb
