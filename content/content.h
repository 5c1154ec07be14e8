// The app's authored content: registers every object template with a scene.
#pragma once

namespace tb {
class Scene;
void RegisterContent(Scene& scene);
}  // namespace tb
