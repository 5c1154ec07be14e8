// Object templates of the decrypter game.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace tb {

class Scene;
class SceneObject;
struct DecrypterLayout;

inline constexpr const char* kDecrypterTemplate = "DecrypterGame";

// The game with every layout side by side under its board, each inactive until the controller
// picks one.
std::shared_ptr<SceneObject> BuildDecrypterTemplate(const std::string& name,
                                                    const std::vector<DecrypterLayout>& layouts);
void RegisterDecrypterTemplates(Scene& scene);

}  // namespace tb
