// Object templates of the lock pick game.
#pragma once

namespace tb {
class Scene;
// Registers one template per lock file, under the file's name. A bad file is logged and registers
// nothing, so the game flow finds no template and stays in the menu.
void RegisterLockPickTemplates(Scene& scene);
}  // namespace tb
