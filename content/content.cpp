// One place where every object template of the app is registered by name.
#include "content/content.h"

#include "engine/core/scene.h"

namespace tb {

void RegisterContent(Scene& /*scene*/) {
  // The main scene and the game templates register here as they land.
}

}  // namespace tb
