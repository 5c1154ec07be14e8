// GameAreaCamera: the main camera of a world-space game. It frames the game's world rectangle in
// the part of the screen left free between the in-game top bar and a bottom strip (a hint or
// controls), centred and as large as fits, on any phone or tablet shape. On a landscape screen it
// keeps its landscape strips instead (the bar on top, the game's title and hint in a column at
// the left), so the board takes the full height beside them. Every world-space game uses it, so
// they are all seen the same way.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace tb {

class Camera;
class SceneObject;

class GameAreaCamera : public Component {
 public:
  // Strips of the screen kept clear, in canvas units (they scale with the UI).
  struct Strips {
    float top = 0, bottom = 0, left = 0, right = 0;
  };

  // Authored: the world rectangle to show (centre and size in world units) and the screen strips
  // kept clear on a portrait screen (1080 x 1920 reference) and on a landscape one (1920 x 1080).
  Vec2 areaCentre{0, 0};
  Vec2 areaSize{10, 10};
  float topReserved = 0;     // in-game top bar and anything under it
  float bottomReserved = 0;  // hint or controls at the bottom
  float sideReserved = 0;
  bool followsShape = false;  // off: the portrait strips on every screen
  Strips landscape;
  // On a landscape screen: the area to show there (zero: `areaSize`), and the view turned this
  // many quarters counter-clockwise (a tall board lying across a wide screen). The area's size is
  // in the world's own axes, before the turn.
  Vec2 landscapeAreaSize{};
  int landscapeQuarterTurns = 0;
  // The least screen pixels a world unit is shown at (0: none). Where the whole area does not fit
  // the band at that, the view shows the part of the area around `follow`, moving only when it
  // nears the view's edge, and never beyond the area.
  float minPixelsPerUnit = 0;
  Ref<SceneObject> follow;
  // While it follows, the view keeps to the box of `keepWithinSize` on `keepWithin`, turned as
  // that object is turned (a maze on its turntable), where the box is smaller than the area; it
  // centres on the box where the view holds it. Unset: the area.
  Ref<SceneObject> keepWithin;
  Vec2 keepWithinSize{};

  // The free band the strips leave on the current screen, in screen pixels.
  struct Band {
    float left = 0, bottom = 0, width = 0, height = 0;
  };
  Strips CurrentStrips() const { return StripsOn(Screen()); }
  Band FreeBand() const { return FreeBandOn(Screen()); }
  // The area and the view's turn (degrees, counter-clockwise) for the current screen.
  Vec2 CurrentAreaSize() const { return AreaSizeOn(Screen()); }
  float CurrentTurnDegrees() const { return TurnDegreesOn(Screen()); }
  // The same for a screen of `screen` pixels, and the scale that shows the whole area there.
  Strips StripsOn(Vec2 screen) const;
  Band FreeBandOn(Vec2 screen) const;
  Vec2 AreaSizeOn(Vec2 screen) const;
  float TurnDegreesOn(Vec2 screen) const;
  float FittingPixelsPerUnitOn(Vec2 screen) const;

  // Sets the camera (on the same object) to frame the area for the current screen size. Runs on
  // enable and every frame, so a resized window or a turned tablet is framed again.
  void Frame();

  void Awake() override;
  void OnEnable() override { Frame(); }
  void Update() override { Frame(); }
  const char* TypeName() const override { return "GameAreaCamera"; }
  void DescribeState(nlohmann::ordered_json& out) const override;

 private:
  Vec2 Screen() const;

  Camera* camera_ = nullptr;
  Vec2 followCentre_{};  // the area's point the view centres on while it follows
  bool following_ = false;
};

// Keeps a world object upright on the screen whatever the main camera's turn (a mark on a board
// shown turned).
class UprightOnScreen final : public Component {
 public:
  void Straighten();

  void OnEnable() override { Straighten(); }
  void Update() override { Straighten(); }
  const char* TypeName() const override { return "UprightOnScreen"; }
};

namespace kit {

// Adds a child "MainCamera" object (tagged so picking finds it first) framing the area with the
// game's standard strips: the top bar plus a margin above and `bottomReserved` below; on a
// landscape screen the bar above, the game's side column at the left and edges elsewhere.
GameAreaCamera* AddGameAreaCamera(SceneObject* gameRoot, Vec2 areaCentre, Vec2 areaSize,
                                  float bottomReserved);

}  // namespace kit
}  // namespace tb
