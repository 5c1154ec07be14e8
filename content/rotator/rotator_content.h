// Object templates of the rotator wheel game: one per file of content/rotator/wheels/.
#pragma once

#include <memory>

namespace tb {
class Scene;
class SceneObject;
struct RotatorWheelsData;

void RegisterRotatorTemplates(Scene& scene);
// One template from its wheels (tests build variants of their own).
std::shared_ptr<SceneObject> BuildRotatorTemplate(const RotatorWheelsData& wheels);
}  // namespace tb
