// UiSystem: the per-frame UI step. Runs the layout of every canvas and turns the pointer's press
// and release into button clicks and toggle flips (front-most hit wins). Added to the scene once.
#pragma once

#include "engine/core/ref.h"
#include "engine/core/scene.h"

namespace tb {

class Button;
class Toggle;

// The control a press on `o` reaches: the nearest enabled Button or Toggle on it or above it;
// null when there is none (a panel, a picture takes the press for nothing).
Component* UiControlFor(SceneObject& o);
// Whether that control would act on a press and release now (interactable).
bool UiControlTakesTaps(const Component& control);

class UiSystem : public SceneSystem {
 public:
  void AfterInput(Scene& scene) override;
  void LateUpdate(Scene& scene) override;
  static void LayoutAll(Scene& scene);

 private:
  Ref<Component> pressed_;  // the Button or Toggle that took the press
};

}  // namespace tb
