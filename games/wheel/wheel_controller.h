// WheelController: the wheel puzzle's pointer handling. A press picks up a loose wheel, the wheel
// follows the pointer, and a release over an empty place drops it there, sets every placed
// wheel's direction from its place and starts their neighbour checks in place order. The finish
// wheel's turning ends the run through WinRoutine.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/callbacks.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "shell/singleton_base.h"

namespace tb {

class AudioClip;
class Collider2D;
class SceneObject;

class WheelController : public SingletonBase<WheelController> {
 public:
  // The tag of every place object.
  static inline const std::string WheelPlaceTag = "Wheel_Place";
  // Every enabled wheel listens with its DisableOnWin; invoked once, when the run is won.
  static inline Callbacks<> OnWinInvoke;

  // Authored.
  std::shared_ptr<AudioClip> clickAudio;        // on every press and every release of a held wheel
  std::vector<Ref<Collider2D>> PlaceColliders;  // a place's position here is its index
  std::string layoutName;                       // for the automation dump
  // A wheel let go away from every place stays where it was let go, but no further out than this
  // box (world units, centre and size; a zero size sets no bound): none is lost under the bars.
  Vec2 keepInsideCentre{0, 0};
  Vec2 keepInsideSize{0, 0};
  // Sorting orders of a loose wheel's sprite: lying on a place, anywhere else, and held. A wheel
  // off the places is drawn over every placed one, so one let go beside a peg is never hidden
  // under the wheel on it; the held wheel is drawn over everything.
  int placedOrder = 0;
  int looseOrder = 1;
  int heldOrder = 2;

  // Run time.
  Ref<SceneObject> CurrentWheel;              // the wheel being dragged
  std::vector<Ref<SceneObject>> placeStatus;  // the wheel lying on each place, or none
  std::vector<int> currentDirections;         // per place: -1 even index, +1 odd

  // Builds the per-place arrays.
  void OnAwake() override;
  // After a second: every wheel stops, the controller stops taking input and the win is
  // reported once, unless the run already has its result. Run by the finish wheel.
  Routine WinRoutine();
  bool WinReported() const { return winReported_; }

  void Update() override;  // press, release, drag, in that order
  const char* TypeName() const override { return "WheelController"; }
  void DescribeState(nlohmann::ordered_json& out) const override;

 private:
  // Empty places' colliders on when `value`, every other place collider off.
  void ActivateColliders(bool value);
  void Press();
  void Release();
  void Drag();
  void PickUpPlaced(SceneObject* wheelObject);
  // Draws the wheel's sprites at `order`, its children keeping their places relative to it.
  void DrawAt(SceneObject* wheelObject, int order);
  // Lets a held wheel go where it is (time ran out, the run was won, the app went away).
  void DropHeld();
  // A place's peg shows only while the place is empty: under a wheel its ring would show
  // between the teeth.
  void ShowEmptyPegs();
  bool winReported_ = false;
};

}  // namespace tb
