// One place where every object template of the app is registered by name: the main scene, then
// each game's templates through its content builder named in the list of games.
#include "content/content.h"

#include "content/kit/level_templates.h"
#include "content/scene/main_scene.h"
#include "engine/core/scene.h"
#include "shell/game_list.h"

namespace tb {

// Each game's content builder (content/<game>/<game>_content.cpp) registers its templates under
// the names its catalogue record gives.
#define TB_GAME_REGISTER_DECL(code, savedKey, tile, title, icon, accent, content, counted) \
  void Register##content##Templates(Scene& scene);
TB_GAME_LIST(TB_GAME_REGISTER_DECL)
#undef TB_GAME_REGISTER_DECL

void RegisterContent(Scene& scene, GameLevels games) {
  RegisterMainScene(scene);
  // A game registers at most the templates its catalogue record names.
#define TB_GAME_REGISTER_CALL(code, savedKey, tile, title, icon, accent, content, counted) \
  if (games == GameLevels::Now)                                                            \
    Register##content##Templates(scene);                                                   \
  else                                                                                     \
    scene.RegisterLater(kit::TemplateNames(GameType::code), &Register##content##Templates);
  TB_GAME_LIST(TB_GAME_REGISTER_CALL)
#undef TB_GAME_REGISTER_CALL
}

}  // namespace tb
