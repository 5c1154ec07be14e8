// Component class keys: one address per component class, so a final class is told apart by a
// pointer compare instead of a dynamic_cast (ComponentCast in component.h).
#pragma once

namespace tb {

class Component;

namespace component_detail {

template <class T>
const void* TypeKey() {
  static const char key = 0;
  return &key;
}

// Records the class AddComponent made the component as.
inline void SetExactType(Component& c, const void* key);  // defined in component.h

}  // namespace component_detail
}  // namespace tb
