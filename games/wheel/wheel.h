// Wheel: one wheel of the wheel puzzle, fixed (a driving wheel, the finish wheel) or loose (the
// player drags it onto places). It turns while ShouldRotate is set, keeps the list of touching
// wheels its contacts admit, and the finish wheel starts the win when it first turns.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace tb {

class Wheel : public Component {
 public:
  // Authored.
  bool FixPosition = false;   // cannot be picked up
  bool FinishPoint = false;   // its turning wins the run
  bool ShouldRotate = false;  // start value: true on driving wheels
  float RotationSpeed = 10;   // degrees per second, counter-clockwise positive; on a placed wheel
                              // the place decides the sign

  // Run time.
  bool Placed = false;  // last dropped on a place; cleared only by a release that misses them all
  // Touching wheels that were placed or fixed when the contact began; one object may stand twice.
  std::vector<Ref<SceneObject>> neightBoursList;
  bool Won = false;  // this wheel has started the win routine

  // Re-decides ShouldRotate from the touching wheels: none stops it; on a placed wheel, a
  // turning one starts it.
  void CheckRotation();
  // After 0.1 s: a placed wheel touching a turning one turns and sets every wheel it touches
  // turning. Run by the controller.
  Routine CheckNeightbours();
  // A listed wheel turns (looked at in list order).
  bool AnyNeighbourTurns() const;

  void OnEnable() override;   // listens for the win
  void OnDisable() override;  // stops listening
  void Update() override;     // turns; the finish wheel starts the win
  void OnTriggerEnter2D(Collider2D* other) override;
  void OnTriggerExit2D(Collider2D* other) override;
  const char* TypeName() const override { return "Wheel"; }
  void DescribeState(nlohmann::ordered_json& out) const override;

 private:
  void DisableOnWin();
};

}  // namespace tb
