// The app-wide motion preference.
#include "engine/motion/reduced_motion.h"

namespace tb {

namespace {
bool reduced = false;  // main thread only
}  // namespace

bool ReducedMotion() {
  return reduced;
}
void SetReducedMotion(bool on) {
  reduced = on;
}

}  // namespace tb
