// The line that says where the player is in the game's levels ("Level 7 of 30"), under the level's
// name or, in a game that shows none, under its title: one piece every game places alike.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace tb {

class SceneObject;
class Text;

// Fills its text from the run the flow controller is playing as it is enabled; empty outside a
// run (a template built on its own).
class LevelCaption : public Component {
 public:
  Ref<Text> text;  // authored

  void OnEnable() override;
  const char* TypeName() const override { return "LevelCaption"; }
};

namespace kit {

// At the legibility floor for a sentence on the smallest phone (14 px at 360 x 640).
inline constexpr float kLevelCaptionSize = 44;
inline constexpr float kLevelCaptionHeight = 56;

// "Level 7 of 30"; empty when `number` is 0 (no run).
std::string LevelCaptionText(int number, int count);

// A child "LevelCaption", one text line as wide as the game's titles, in the secondary text
// colour: on a portrait screen placed as MakeRect places it (pivot at the anchor), on a landscape
// one in the side column `sideColumnTop` units under the title's top (the side column's items
// below it move down by kLevelCaptionHeight).
LevelCaption* MakeLevelCaption(SceneObject* parent, Vec2 anchor, Vec2 position,
                               float sideColumnTop);

}  // namespace kit
}  // namespace tb
