// InterpolatedMotion: objects moved only in 50 Hz physics steps, drawn at 60 frames a second.
// Drawn poses are read from the draw lists; logical poses from the objects.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/time.h"
#include "engine/motion/interpolated_motion.h"
#include "engine/render/draw_list.h"
#include "engine/world/camera.h"
#include "engine/world/sprite_renderer.h"
#include "tests/ui/ui_fixture.h"

namespace tb {
namespace {

constexpr double kFrame = 1.0 / 60;

// Moves its object along x and turns it, every physics step only; past wrapAt it goes back to
// wrapTo, telling its InterpolatedMotion when `report` is on.
class StepMover final : public Component {
 public:
  float speed = 0;      // units a second (canvas units for a UI element)
  float turnSpeed = 0;  // degrees a second
  float wrapAt = 1e9f, wrapTo = 0;
  bool report = true;

  void FixedUpdate() override {
    const float dt = Time::DeltaTime();
    float x = X() + speed * dt;
    if (x > wrapAt) {
      x = wrapTo;
      if (report)
        GetComponent<InterpolatedMotion>()->Teleported();
    }
    SetX(x);
    GetTransform().Rotate({0, 0, turnSpeed * dt});
  }
  float X() const {
    if (auto* rect = GetComponent<RectTransform>())
      return rect->anchoredPosition.x;
    return GetTransform().LocalPosition().x;
  }
  void SetX(float x) {
    if (auto* rect = GetComponent<RectTransform>()) {
      rect->SetAnchoredPosition({x, rect->anchoredPosition.y});
      return;
    }
    const Vec3 p = GetTransform().LocalPosition();
    GetTransform().SetLocalPosition({x, p.y, p.z});
  }
};

// Everything code can read of an object's placement, compared bit for bit.
struct Placement {
  Vec3 position, euler;
  Vec2 anchored;
  bool operator==(const Placement&) const = default;
};
Placement PlacementOf(const SceneObject& o) {
  const auto* rect = o.GetComponent<RectTransform>();
  return {o.GetTransform().LocalPosition(), o.GetTransform().RawLocalEulerAngles(),
          rect ? rect->anchoredPosition : Vec2{}};
}

struct Drawn {
  Vec2 centre;    // pixels
  float degrees;  // the quad's bottom edge against the screen's x axis
};
Drawn DrawnQuad(const DrawList& list) {
  const auto& v = list.commands.at(0).vertices;
  const Vec2 centre = (v.at(0).pos + v.at(1).pos + v.at(2).pos + v.at(3).pos) * 0.25f;
  const Vec2 edge = v[1].pos - v[0].pos;
  return {centre, std::atan2(edge.y, edge.x) / kDegToRad};
}

float TurnBetween(float a, float b) {
  return std::remainder(b - a, 360.0f);
}

// A 1080 x 1920 screen with a camera of 100 pixels per unit centred on the world's origin and a
// canvas of one pixel per canvas unit: x = 0 is drawn at pixel 540 either way.
struct Rig {
  Rig() {
    SceneObject* cam = ui.scene.CreateObject("cam");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>()->orthographicSize = 9.6f;
    canvas = ui.AddCanvas("canvas")->GameObject();
  }
  // A 1 x 1 sprite at the origin, turned `degrees`, moved by the steps at `speed` units a second.
  StepMover* WorldMover(float speed, float turnSpeed = 0, float degrees = 0) {
    world = true;
    SceneObject* o = ui.scene.CreateObject("sprite");
    o->GetTransform().SetLocalEulerAngles({0, 0, degrees});
    o->AddComponent<SpriteRenderer>()->sprite = "dot";
    return Moving(o, speed, turnSpeed);
  }
  StepMover* UiMover(float speed) {
    world = false;
    return Moving(ui.AddBox(canvas, "box", {0.5f, 0.5f}, {0, 0}, {100, 100}), speed, 0);
  }
  StepMover* Moving(SceneObject* o, float speed, float turnSpeed) {
    o->AddComponent<InterpolatedMotion>();
    mover = o->AddComponent<StepMover>();
    mover->speed = speed;
    mover->turnSpeed = turnSpeed;
    return mover;
  }
  float PixelsPerUnit() const { return world ? 100.0f : 1.0f; }
  // Where the logic has the object, in pixels along x.
  float LogicalPixelX() const { return 540 + mover->X() * PixelsPerUnit(); }
  // The picture of the one sprite or image there is.
  Drawn Draw() {
    DrawList list;
    if (world)
      EmitWorld(ui.scene, list);
    else
      EmitUi(ui.scene, list);
    return DrawnQuad(list);
  }
  Drawn FrameAndDraw() {
    ui.scene.Frame(kFrame);
    return Draw();
  }

  test::UiScene ui;
  SceneObject* canvas = nullptr;
  StepMover* mover = nullptr;
  bool world = true;
};

TEST(InterpolatedMotion, EveryFrameDrawsAStepMovedObjectOnByAnEvenShareOfItsMove) {
  struct Case {
    bool world;
    float speed, turnSpeed, degrees;
  } cases[] = {
      {true, 2, 60, 340},  // a sprite that also turns, through 0 degrees on the way
      {false, 120, 0, 0},  // a UI element, moved by its anchored position
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.world ? "world" : "ui");
    Rig rig;
    StepMover* mover =
        c.world ? rig.WorldMover(c.speed, c.turnSpeed, c.degrees) : rig.UiMover(c.speed);
    const SceneObject& o = *mover->GameObject();
    const float perFrame = c.speed * static_cast<float>(kFrame) * rig.PixelsPerUnit();
    const float perStep = c.speed * Clock::kFixedStep * rig.PixelsPerUnit();
    const float turnPerFrame = c.turnSpeed * static_cast<float>(kFrame);
    rig.FrameAndDraw();  // starts the mover: its first step comes in the next frame
    Drawn last = rig.FrameAndDraw();
    float lastX = mover->X();
    int framesWithoutMove = 0;
    for (int frame = 0; frame < 60; ++frame) {
      rig.ui.scene.Frame(kFrame);
      const Placement logical = PlacementOf(o);
      const Drawn drawn = rig.Draw();
      EXPECT_EQ(PlacementOf(o), logical) << "drawing moved the object, frame " << frame;
      EXPECT_NEAR(drawn.centre.x - last.centre.x, perFrame, perFrame * 0.02f) << "frame " << frame;
      EXPECT_NEAR(drawn.centre.y, last.centre.y, 1e-3f);
      EXPECT_NEAR(TurnBetween(last.degrees, drawn.degrees), turnPerFrame, 0.02f)
          << "frame " << frame;
      // The logic still moves in steps only, and the picture is at most a step behind it.
      if (mover->X() == lastX)
        ++framesWithoutMove;
      const float behind = rig.LogicalPixelX() - drawn.centre.x;
      EXPECT_GE(behind, -1e-2f) << "frame " << frame;
      EXPECT_LE(behind, perStep + 1e-2f) << "frame " << frame;
      lastX = mover->X();
      last = drawn;
    }
    EXPECT_EQ(framesWithoutMove, 10) << "one frame in six has no step";
    EXPECT_NEAR(TurnBetween(c.degrees, last.degrees), 61 * turnPerFrame, 1.3f)
        << "turned the short way round";
  }
}

TEST(InterpolatedMotion, AJumpAndAMoveOutsideTheStepsAreDrawnWhereTheyPutTheObject) {
  Rig rig;
  StepMover* mover = rig.WorldMover(3);
  mover->wrapAt = 2;
  mover->wrapTo = -2;
  const float perFrame = 3 * static_cast<float>(kFrame) * 100;
  const float perStep = 3 * Clock::kFixedStep * 100;
  rig.FrameAndDraw();
  Drawn last = rig.FrameAndDraw();
  int jumps = 0;
  for (int frame = 0; frame < 150; ++frame) {
    const Drawn drawn = rig.FrameAndDraw();
    const float advance = drawn.centre.x - last.centre.x;
    if (advance < 0) {
      // Straight back by the whole wrap (the picture catching up the step it ran behind): never
      // a slide between.
      ++jumps;
      EXPECT_GE(advance, -400 - 1e-2f) << "frame " << frame;
      EXPECT_LE(advance, -400 + perStep + 1e-2f) << "frame " << frame;
    } else {
      EXPECT_LE(advance, perFrame * 1.02f) << "frame " << frame;
    }
    const float behind = rig.LogicalPixelX() - drawn.centre.x;
    EXPECT_GE(behind, -1e-2f) << "frame " << frame;
    EXPECT_LE(behind, perStep + 1e-2f) << "frame " << frame;
    last = drawn;
  }
  EXPECT_GE(jumps, 2);

  // Put somewhere by code between the steps (in Update, say): drawn there in the same frame,
  // then at most a step behind the logic again.
  rig.ui.scene.Frame(kFrame);
  mover->SetX(-5);
  EXPECT_NEAR(rig.Draw().centre.x, 40, 1e-2f);
  for (int frame = 0; frame < 12; ++frame) {
    const float drawnX = rig.FrameAndDraw().centre.x;
    const float behind = rig.LogicalPixelX() - drawnX;
    EXPECT_GE(behind, -1e-2f) << "frame " << frame;
    EXPECT_LE(behind, perStep + 1e-2f) << "frame " << frame;
  }
}

}  // namespace
}  // namespace tb
