// Toggle: an on/off control; value-changed listeners hear every change, also one made by code.
#pragma once

#include "engine/core/callbacks.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace tb {

class Toggle final : public Component {
 public:
  Callbacks<bool> onValueChanged;
  bool interactable = true;
  Ref<SceneObject> graphic;  // shown while on (a check mark), hidden while off

  bool IsOn() const { return isOn_; }
  void SetIsOn(bool on);               // notifies on a change
  void SetIsOnWithoutNotify(bool on);  // authored start state
  void OnClick();                      // flips it (called by the UI event system)

  void Awake() override;
  const char* TypeName() const override { return "Toggle"; }
  void DescribeState(nlohmann::ordered_json& out) const override;

 private:
  void ShowGraphic();
  bool isOn_ = false;
};

}  // namespace tb
