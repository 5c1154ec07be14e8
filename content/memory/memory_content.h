// Object templates of the memory game.
#pragma once

#include <memory>

namespace tb {
class Scene;
class SceneObject;
struct MemoryDeck;

// Registers one template per packaged deck, under the deck's name. A bad deck file is logged
// and registers nothing, so the game flow finds no template and stays in the menu.
void RegisterMemoryTemplates(Scene& scene);
// The whole game for one deck: a UI layer with the title, the cards, the instruction and the
// MemoryGame that deals them.
std::shared_ptr<SceneObject> BuildMemoryTemplate(const MemoryDeck& deck);
}  // namespace tb
