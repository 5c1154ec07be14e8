// UiSystem: layout of every active canvas each frame, and pointer presses turned into clicks.
#include "engine/ui/ui_system.h"

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_raycaster.h"

namespace tb {

namespace {

// Lays out the children of `o`, whose rectangle (in its own local units) is given. Inactive
// subtrees are left as they are: nothing draws or hits them, every read of a placement lays out
// its own chain first (RectTransform), and once activated they are laid out by the next pass,
// which drawing and ray casts run before they look.
void LayoutChildren(SceneObject& o, Vec2 size, Vec2 pivot) {
  for (auto& ch : o.Children()) {
    if (!ch->IsAlive() || !ch->ActiveSelf())
      continue;
    if (auto* rt = ch->GetComponent<RectTransform>()) {
      rt->ApplyLayoutIn(size, pivot);
      LayoutChildren(*ch, rt->SizeIn(size), rt->pivot);
    } else {
      LayoutChildren(*ch, size, {0.5f, 0.5f});
    }
  }
}

void LayoutCanvases(SceneObject& o) {
  if (!o.IsAlive() || !o.ActiveSelf())
    return;
  if (Canvas* c = o.GetComponent<Canvas>()) {
    c->ApplyLayout();
    LayoutChildren(o, c->SizeInUnits(), {0.5f, 0.5f});
    return;
  }
  for (auto& ch : o.Children())
    LayoutCanvases(*ch);
}

// The control that takes a press on the front-most hit.
Component* SelectableFor(Scene& scene, Vec2 point) {
  std::vector<UiHit> hits = UiRaycastAll(scene, point);
  return hits.empty() ? nullptr : UiControlFor(*hits.front().object);
}

}  // namespace

Component* UiControlFor(SceneObject& object) {
  for (SceneObject* o = &object; o; o = o->Parent()) {
    for (auto& c : o->Components()) {
      if (!c->IsActiveAndEnabled())
        continue;
      if (ComponentCast<Button>(c.get()) || ComponentCast<Toggle>(c.get()))
        return c.get();
    }
  }
  return nullptr;
}

bool UiControlTakesTaps(const Component& control) {
  if (const auto* b = ComponentCast<const Button>(&control))
    return b->interactable && b->IsActiveAndEnabled();
  if (const auto* t = ComponentCast<const Toggle>(&control))
    return t->interactable && t->IsActiveAndEnabled();
  return false;
}

void UiSystem::LayoutAll(Scene& scene) {
  for (auto& r : scene.Roots())
    LayoutCanvases(*r);
}

void UiSystem::AfterInput(Scene& scene) {
  const InputState& in = scene.GetInput();
  if (in.PointerDown()) {
    if (auto* b = ComponentCast<Button>(pressed_.Get()))
      b->OnPointerUp(false);
    Component* target = SelectableFor(scene, in.PointerPosition());
    pressed_ = target;
    if (auto* b = ComponentCast<Button>(target))
      b->OnPointerDown();
  }
  if (in.PointerUp()) {
    Component* pressed = pressed_.IsAlive() ? pressed_.Get() : nullptr;
    pressed_ = nullptr;
    if (!pressed)
      return;
    bool over = SelectableFor(scene, in.PointerPosition()) == pressed;
    if (auto* b = ComponentCast<Button>(pressed))
      b->OnPointerUp(over);
    else if (auto* t = ComponentCast<Toggle>(pressed); t && over)
      t->OnClick();
  }
}

void UiSystem::LateUpdate(Scene& scene) {
  LayoutAll(scene);
}

}  // namespace tb
