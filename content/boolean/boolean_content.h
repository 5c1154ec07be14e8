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

// The catalogue's templates, easiest first (each start takes the next one): one a variant, in
// file order, so the first starts teach one picture rule before the others come.
std::string BooleanTemplateName(size_t index);  // "BooleanGame", "BooleanGame2", ...

// The game: the target at the top of a tree of six slots, the six pieces in a tray below, and
// the line that explains the chosen variant's picture rule.
std::shared_ptr<SceneObject> BuildBooleanTemplate(const std::string& name,
                                                  const std::vector<BooleanVariant>& variants);
void RegisterBooleanTemplates(Scene& scene);

}  // namespace tb
