// Object templates of the visit-once game.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace tb {

class Scene;
class SceneObject;
struct VisitOnceLayout;

inline constexpr const char* kVisitOnceTemplate = "VisitOnceGame";

// The game with every layout on its board, each inactive until the controller picks one, the
// marker, the reset and undo controls and the hint shown when the marker is stuck.
std::shared_ptr<SceneObject> BuildVisitOnceTemplate(const std::string& name,
                                                    const std::vector<VisitOnceLayout>& layouts);
void RegisterVisitOnceTemplates(Scene& scene);

}  // namespace tb
