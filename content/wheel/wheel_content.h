// Object templates of the wheel puzzle: one per layout, under the template name the layout gives.
#pragma once

#include <memory>

namespace tb {

class Scene;
class SceneObject;
struct WheelLayout;

// The game over one layout: the world (camera, board, tray, places, wheels) driven by a
// WheelController on its root, and a screen layer with the title and the hint.
std::shared_ptr<SceneObject> BuildWheelTemplate(const WheelLayout& layout);
void RegisterWheelTemplates(Scene& scene);

}  // namespace tb
