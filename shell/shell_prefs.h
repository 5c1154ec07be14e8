// The preferences store the shell reads and writes: the running scene's.
#pragma once

#include "engine/core/prefs.h"
#include "engine/core/scene.h"

namespace tb {

// Null when no scene runs or the scene has no store (then nothing is read or written).
inline Prefs* ShellPrefs() {
  Scene* scene = Scene::Current();
  return scene ? scene->GetPrefs() : nullptr;
}

}  // namespace tb
