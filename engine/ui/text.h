// Text: a line or paragraph of text in a UI rectangle (DejaVu Sans; bold for titles).
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/i18n/string_table.h"
#include "engine/render/draw_list.h"

namespace tb {

class SceneObject;

class Text final : public Component {
 public:
  std::string text;
  float fontSize = 36;  // canvas units
  bool bold = false;
  Color color = Color::Hex("#F2F4F8");
  TextAlign alignment = TextAlign::Center;
  bool raycastTarget = false;

  // Shows the text of a string table key (with its placeholders filled) and keeps the key, so
  // Retranslate shows it again in another language.
  void Say(const TextRef& ref);
  // Looks the kept key up again; a text written directly since Say keeps what was written.
  void Retranslate();
  const std::string& KeyName() const { return ref_.key; }

  const char* TypeName() const override { return "Text"; }
  void DescribeState(nlohmann::ordered_json& out) const override;

 private:
  TextRef ref_;
  std::string said_;  // the text Say wrote
};

// Retranslate for every Text under `root`, inactive ones included.
void RetranslateTexts(SceneObject& root);

}  // namespace tb
