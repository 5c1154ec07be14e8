// The app's authored content: registers every object template with a scene.
#pragma once

namespace tb {
class Scene;

// When the games' templates are registered: at once (their level files read now), or when
// first asked for, the scene's RegisterNextWaiting reading the rest one game at a time (a
// browser start that shows the menu before it reads any level).
enum class GameLevels { Now, WhenAsked };

// The main scene's templates always at once (its catalogue, texts and how-to cards read now).
void RegisterContent(Scene& scene, GameLevels games = GameLevels::Now);
}  // namespace tb
