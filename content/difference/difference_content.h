// Object templates of the difference conveyor.
#pragma once

namespace tb {
class Scene;
void RegisterDifferenceTemplates(Scene& scene);
}  // namespace tb
