// Object templates of the boolean stacking game.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace tb {

class Scene;
class SceneObject;
struct BooleanVariant;

inline constexpr const char* kBooleanTemplate = "BooleanGame";

// The game: the target at the top of a tree of six slots, the six pieces in a tray below, and
// the line that explains the chosen variant's picture rule.
std::shared_ptr<SceneObject> BuildBooleanTemplate(const std::string& name,
                                                  const std::vector<BooleanVariant>& variants);
void RegisterBooleanTemplates(Scene& scene);

}  // namespace tb
