// LevelCaption: the run's place in the game's levels, as the game shows it under its title.
#include "content/kit/level_caption.h"

#include "content/kit/ui_kit.h"
#include "engine/core/scene_object.h"
#include "engine/i18n/string_table.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "shell/game_controller.h"

namespace tb {

// Reads the run only at the moment of enabling, so a level that changes while the caption stays
// enabled shows after the next enable. With no live controller the text is emptied, which also
// clears a line left from an earlier run.
void LevelCaption::OnEnable() {
  Text* t = text.Get();
  if (!t)
    return;
  const GameController* game = GameController::LiveInstance();
  t->text = game ? kit::LevelCaptionText(game->CurrentLevel().number, game->CurrentLevel().count)
                 : std::string();
}

namespace kit {

std::string LevelCaptionText(int number, int count) {
  if (number <= 0)
    return {};
  return Str("level.caption", {{"n", std::to_string(number)}, {"count", std::to_string(count)}});
}

LevelCaption* MakeLevelCaption(SceneObject* parent, Vec2 anchor, Vec2 position,
                               float sideColumnTop) {
  SceneObject* o = MakeRect(parent, "LevelCaption", anchor, position, {984, kLevelCaptionHeight});
  // With the pivot on the anchor, `position` measures to the line's matching edge: anchor (0.5, 1)
  // places its top edge.
  o->GetComponent<RectTransform>()->pivot = anchor;
  auto* caption = o->AddComponent<LevelCaption>();
  // Starts empty; OnEnable writes the words and does nothing while this reference is unset.
  caption->text = AddText(o, "", kLevelCaptionSize, kTextSecondary);
  PlaceInSideColumn(o, sideColumnTop, kLevelCaptionHeight);
  return caption;
}

}  // namespace kit
}  // namespace tb
