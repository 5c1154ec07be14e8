// Camera: which camera is the main one, and screen <-> world conversion at different screens.
#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/world/camera.h"

namespace tb {
namespace {

// Checks the choice of the main camera and the conversion between screen pixels and world units.
// The helper makes an object with an orthographic camera ten units in front of the z = 0 plane,
// and the tests then tag, disable, move or turn it. The conversion tests set the screen size
// first, because the visible width follows from the screen's shape while orthographicSize fixes
// the visible half height.
Camera* AddCamera(Scene& scene, const std::string& name, Vec2 pos, float size) {
  SceneObject* o = scene.CreateObject(name);
  o->GetTransform().SetPosition({pos.x, pos.y, -10});
  auto* cam = o->AddComponent<Camera>();
  cam->orthographicSize = size;
  return cam;
}

TEST(Camera, MainIsTheFirstActiveTaggedElseTheFirstActive) {
  Scene scene;
  // A scene without cameras gives null, so callers have to allow for it.
  EXPECT_EQ(Camera::Main(scene), nullptr);
  Camera* off = AddCamera(scene, "off", {}, 5);
  off->SetEnabled(false);
  Camera* plain = AddCamera(scene, "plain", {}, 5);
  EXPECT_EQ(Camera::Main(scene), plain);
  // Tagged but inactive, and created before main, so the tag alone must not win.
  Camera* hiddenMain = AddCamera(scene, "hiddenMain", {}, 5);
  hiddenMain->GameObject()->SetTag("MainCamera");
  hiddenMain->GameObject()->SetActive(false);
  Camera* main = AddCamera(scene, "main", {}, 5);
  main->GameObject()->SetTag("MainCamera");
  EXPECT_EQ(Camera::Main(scene), main);
  EXPECT_EQ(Camera::Main(), main);  // of the current scene
  // With no usable tagged camera left, the choice falls back to plain; off was created earlier but
  // is disabled.
  main->SetEnabled(false);
  EXPECT_EQ(Camera::Main(scene), plain);
}

TEST(Camera, ScreenToWorldRoundTripsAtTwoScreenSizes) {
  struct Case {
    int width, height;
  } screens[] = {{1080, 1920}, {800, 600}};
  for (const Case& s : screens) {
    SCOPED_TRACE(testing::Message() << s.width << "x" << s.height);
    Scene scene;
    scene.GetInput().SetScreenSize(s.width, s.height);
    Camera* cam = AddCamera(scene, "cam", {2, -1}, 5);
    const float w = static_cast<float>(s.width), h = static_cast<float>(s.height);
    // Half the height is 5 units, and the width follows the aspect: 2.8125 at 1080 x 1920 and
    // about 6.67 at 800 x 600.
    const float halfWidth = 5 * w / h;  // world units either side of the centre

    // The screen's centre is the camera's position; the top edge is orthographicSize above it.
    Vec3 centre = cam->ScreenToWorldPoint(Vec2{w / 2, h / 2});
    EXPECT_NEAR(centre.x, 2, 1e-4f);
    EXPECT_NEAR(centre.y, -1, 1e-4f);
    // The result lies on the z = 0 plane, not at the camera's own z of -10.
    EXPECT_EQ(centre.z, 0);
    Vec3 topRight = cam->ScreenToWorldPoint(Vec2{w, h});
    EXPECT_NEAR(topRight.x, 2 + halfWidth, 1e-4f);
    EXPECT_NEAR(topRight.y, 4, 1e-4f);
    Vec3 bottomLeft = cam->ScreenToWorldPoint(Vec2{0, 0});
    EXPECT_NEAR(bottomLeft.x, 2 - halfWidth, 1e-4f);
    EXPECT_NEAR(bottomLeft.y, -6, 1e-4f);
    // The view is 10 units high, so this is 192 pixels per unit on the first screen and 60 on the
    // second.
    EXPECT_NEAR(cam->PixelsPerUnit(), h / 10, 1e-4f);

    for (Vec2 p : {Vec2{0, 0}, Vec2{123, 456}, Vec2{w - 1, 17}, Vec2{w / 3, h}}) {
      const Vec3 world = cam->ScreenToWorldPoint(p);
      const Vec3 back = cam->WorldToScreenPoint(world);
      EXPECT_NEAR(back.x, p.x, 1e-2f);
      EXPECT_NEAR(back.y, p.y, 1e-2f);
    }
  }
}

TEST(Camera, TurnedCameraTurnsTheView) {
  Scene scene;
  // The view is 10 units high, so 100 pixels make one unit and x 600 is one unit right of the
  // centre. The quarter turn carries that offset from (1, 0) to (0, 1).
  scene.GetInput().SetScreenSize(1000, 1000);
  Camera* cam = AddCamera(scene, "cam", {0, 0}, 5);
  cam->GetTransform().SetEulerAngles({0, 0, 90});
  // A point right of the screen centre lies above the camera in the world.
  Vec3 world = cam->ScreenToWorldPoint(Vec2{600, 500});
  EXPECT_NEAR(world.x, 0, 1e-4f);
  EXPECT_NEAR(world.y, 1, 1e-4f);
  // The same point taken back, which shows that the inverse undoes the turn as well.
  Vec3 screen = cam->WorldToScreenPoint({0, 1, 0});
  EXPECT_NEAR(screen.x, 600, 1e-2f);
  EXPECT_NEAR(screen.y, 500, 1e-2f);
}

}  // namespace
}  // namespace tb
