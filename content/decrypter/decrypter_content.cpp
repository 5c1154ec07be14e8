// Builds and registers the decrypter game's templates.
#include "content/decrypter/decrypter_content.h"

#include "engine/core/scene.h"

namespace tb {

void RegisterDecrypterTemplates(Scene& /*scene*/) {}

}  // namespace tb
