// TileLock: a menu game button's lock overlay and its texts, as the menu's builder made them,
// so the menu's refresh reaches them by reference.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace tb {

class SceneObject;
class Text;

// On each menu game button, beside its DiffHolder.
class TileLock : public Component {
 public:
  // Authored.
  Ref<SceneObject> overlay;  // covers the tile while the game is locked (the button's first child)
  Ref<Text> remaining;       // the wins still needed
  Ref<Text> caption;         // "more wins" under the number; may be unset
  const char* TypeName() const override { return "TileLock"; }
};

}  // namespace tb
