// A headless scene with the UI system and helpers to build small canvases and tap them.
#pragma once

#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_raycaster.h"
#include "engine/ui/ui_system.h"

namespace tb::test {

// Owns a scene and its UI system, and drives them as a device would, by queued pointer events and
// frames. The Add helpers nest canvases, boxes and buttons and return raw pointers to what they
// added. Press and Release each queue one event and run one frame, so a tap takes two frames and a
// test can change state between them.
struct UiScene {
  Scene scene;
  UiSystem ui;

  explicit UiScene(int width = 1080, int height = 1920) {
    scene.GetInput().SetScreenSize(width, height);
    scene.AddSystem(&ui);
  }
  // Members are destroyed in reverse order, ui before scene, so the system is taken out of the
  // scene while both still exist.
  ~UiScene() { scene.RemoveSystem(&ui); }

  Canvas* AddCanvas(const std::string& name, int sortOrder = 0) {
    auto* c = scene.CreateObject(name)->AddComponent<Canvas>();
    c->sortOrder = sortOrder;
    return c;
  }
  // A point-anchored box (pivot at its centre) with an Image.
  SceneObject* AddBox(SceneObject* parent, const std::string& name, Vec2 anchor, Vec2 position,
                      Vec2 size) {
    SceneObject* o = parent->CreateChild(name);
    o->AddComponent<RectTransform>()->Place(anchor, position, size);
    o->AddComponent<Image>();
    return o;
  }
  Button* AddButton(SceneObject* parent, const std::string& name, Vec2 anchor, Vec2 position,
                    Vec2 size, int* clicks) {
    auto* b = AddBox(parent, name, anchor, position, size)->AddComponent<Button>();
    // The listener keeps the raw pointer, so the counter must live as long as the button can be
    // clicked.
    b->onClick.AddAuthored([clicks] { ++*clicks; });
    return b;
  }

  void Press(Vec2 p) {
    scene.GetInput().QueuePointerDown(p);
    scene.Frame(1.0 / 60);
  }
  void Release(Vec2 p) {
    scene.GetInput().QueuePointerUp(p);
    scene.Frame(1.0 / 60);
  }
  void Tap(Vec2 p) {
    Press(p);
    Release(p);
  }
};

// The mean of the four corners is the centre in screen pixels, for turned rectangles too.
inline Vec2 CentreOf(const SceneObject* o) {
  Vec2 c[4];
  o->GetComponent<RectTransform>()->ScreenCorners(c);
  return (c[0] + c[1] + c[2] + c[3]) * 0.25f;
}

inline void ExpectNear(Vec2 a, Vec2 b, float eps = 1e-2f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
}

}  // namespace tb::test
