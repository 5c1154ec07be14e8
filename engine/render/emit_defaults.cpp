// Stand-in for the 2D world's emitter while engine/world has none: a weak definition that
// draws nothing, so the main loop links. The world's own EmitWorld replaces it.
#include "engine/core/log.h"
#include "engine/render/draw_list.h"

namespace tb {

__attribute__((weak)) void EmitWorld(Scene&, DrawList&) {
  static bool said = false;
  if (!said) {
    said = true;
    Log::Info("render: no world emitter linked, the 2D world draws nothing");
  }
}

}  // namespace tb
