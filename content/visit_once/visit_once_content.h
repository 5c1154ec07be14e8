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

// The catalogue's templates, easiest first (each start takes the next one): the layouts in file
// order, which is rising size, split into this many bands; a run picks one of its band's layouts
// at random.
inline constexpr int kVisitOnceTiers = 3;
std::string VisitOnceTemplateName(int tier);  // "VisitOnceGame", "VisitOnceGame2", ...
std::vector<VisitOnceLayout> VisitOnceTier(const std::vector<VisitOnceLayout>& all, int tier);

// The game with every layout on its board, each inactive until the controller picks one, the
// marker, the reset and undo controls and the hint shown when the marker is stuck.
std::shared_ptr<SceneObject> BuildVisitOnceTemplate(const std::string& name,
                                                    const std::vector<VisitOnceLayout>& layouts);
void RegisterVisitOnceTemplates(Scene& scene);

}  // namespace tb
