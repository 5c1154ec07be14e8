// LockPickStartEvent: fires its list once, in its Start. Placed after the pins in the template,
// it runs after every pin has set itself up in the same frame, which the start patterns need.
#pragma once

#include "engine/core/callbacks.h"
#include "engine/core/component.h"

namespace tb {

class LockPickStartEvent : public Component {
 public:
  Callbacks<> OnStartEvent;
  void Start() override { OnStartEvent.Invoke(); }
  const char* TypeName() const override { return "LockPickStartEvent"; }
};

}  // namespace tb
