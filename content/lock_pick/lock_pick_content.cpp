// Builds and registers the lock pick game's templates.
#include "content/lock_pick/lock_pick_content.h"

#include "engine/core/scene.h"

namespace tb {

void RegisterLockPickTemplates(Scene& /*scene*/) {}

}  // namespace tb
