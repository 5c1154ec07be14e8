// Object templates of the lock pick game.
#pragma once

namespace tb {
class Scene;
void RegisterLockPickTemplates(Scene& scene);
}  // namespace tb
