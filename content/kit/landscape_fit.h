// LandscapeFit: a board that keeps its pieces at touch size on a tall screen but not, on some
// phones, on a wide one (two long lock rows side by side on a small phone held sideways) says so
// through its BoardShape: it needs a portrait screen wherever a landscape screen of the phone's
// size would show a piece under the floor, so the player is asked to turn the phone; elsewhere
// the shape is switched off and the board states no need. Decided from
// the screen's size alone, for the phone turned when it is held upright, so the need is already
// right on the frame the phone turns.
#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace tb {

class BoardShape;

class LandscapeFit final : public Component {
 public:
  // Authored: what a piece measures, in screen pixels, on a landscape screen of this size.
  std::function<float(Vec2 landscapeScreen)> piecePixelsOn;
  float floorPixels = 48;  // pieces that touch their neighbours (a board's cells)
  BoardShape* shape = nullptr;

  void Decide();

  void Awake() override { Decide(); }
  void OnEnable() override { Decide(); }
  void Update() override { Decide(); }
  const char* TypeName() const override { return "LandscapeFit"; }
};

namespace kit {

// Gives the board `o` a BoardShape decided by a LandscapeFit with `piecePixelsOn`.
LandscapeFit* NeedPortraitWhereLandscapeIsTooSmall(
    SceneObject* o, std::function<float(Vec2 landscapeScreen)> piecePixelsOn);

}  // namespace kit
}  // namespace tb
