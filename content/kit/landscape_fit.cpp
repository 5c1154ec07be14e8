// LandscapeFit: a board's need for a portrait screen, from the size a landscape screen gives it.
#include "content/kit/landscape_fit.h"

#include <utility>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "shell/board_shape.h"

namespace tb {

void LandscapeFit::Decide() {
  Scene* scene = GetScene();
  if (!shape || !piecePixelsOn || !scene)
    return;
  const InputState& input = scene->GetInput();
  const float w = static_cast<float>(input.ScreenWidth());
  const float h = static_cast<float>(input.ScreenHeight());
  if (w <= 0 || h <= 0)
    return;
  // Held upright, the landscape screen to come is this one turned.
  const Vec2 wide = w > h ? Vec2{w, h} : Vec2{h, w};
  // Half a pixel of slack, as the screen's pixels round.
  const bool fits = piecePixelsOn(wide) + 0.5f >= floorPixels;
  // Where it fits the board says nothing, as a board that fits every screen (the app's default
  // need then holds, which tests set).
  shape->needs = ScreenShape::Portrait;
  if (shape->Enabled() == fits)
    shape->SetEnabled(!fits);
}

namespace kit {

LandscapeFit* NeedPortraitWhereLandscapeIsTooSmall(
    SceneObject* o, std::function<float(Vec2 landscapeScreen)> piecePixelsOn) {
  auto* fit = o->AddComponent<LandscapeFit>();
  fit->shape = o->AddComponent<BoardShape>();
  fit->piecePixelsOn = std::move(piecePixelsOn);
  fit->Decide();
  return fit;
}

}  // namespace kit
}  // namespace tb
