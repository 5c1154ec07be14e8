// Object templates of the slider game: one template per shipped layout, in the order of rising
// difficulty the catalogue rotates through.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace tb {

class Scene;
class SceneObject;
struct SliderLayout;

// The game with every given layout under it, each inactive until the controller picks one.
std::shared_ptr<SceneObject> BuildSliderTemplate(const std::string& name,
                                                 const std::vector<SliderLayout>& layouts);
void RegisterSliderTemplates(Scene& scene);

}  // namespace tb
