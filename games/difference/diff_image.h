// DiffImage: one moving copy of the picture. Its button's click answers the game with whether
// this copy is the one that carries the difference.
#pragma once

#include "engine/core/component.h"

namespace tb {

class DiffImage : public Component {
 public:
  bool isOn = false;  // run time: true on the one copy of all rows that shows the difference

  void Start() override;  // listens to the copy's own button
  const char* TypeName() const override { return "DiffImage"; }
  void DescribeState(nlohmann::ordered_json& out) const override;

 private:
  void OnClick();
};

}  // namespace tb
