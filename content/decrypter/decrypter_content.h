// Object templates of the decrypter game.
#pragma once

namespace tb {
class Scene;
void RegisterDecrypterTemplates(Scene& scene);
}  // namespace tb
