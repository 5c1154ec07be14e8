// The main scene: the shell's services and every screen of the app (menu, difficulty choice,
// game bar, win, fail, locked notice, story screens).
#pragma once

#include <memory>

namespace tb {
class Scene;
class SceneObject;
std::shared_ptr<SceneObject> BuildMainScene(Scene& scene);
}  // namespace tb
