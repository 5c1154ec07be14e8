// Object templates of the labyrinth: one per maze, under the maze's template name.
#pragma once

namespace tb {
class Scene;
void RegisterLabyrinthTemplates(Scene& scene);
}  // namespace tb
