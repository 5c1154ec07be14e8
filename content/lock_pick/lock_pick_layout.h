// Where a lock plate's pins go: a row of up to five pins keeps the roomy plate, longer rows get a
// wider plate and narrower pins so every pin stays a touch-size target on a portrait phone.
#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"

namespace tb {

// In reference pixels; the plate is centred on its rectangle.
struct LockPlateLayout {
  Vec2 plateSize;
  std::string bodySprite;  // drawn at the plate's own proportions, so nothing stretches
  float pinSpacing = 0;    // between neighbouring pins' centres
  Vec2 slotSize;
  Vec2 pinSize;
  float hitWidth = 0;  // a pin's touch area, wider than the pin and at most the spacing
  float PinX(int pins, int index) const;
};

inline constexpr float kLockTouchTarget = 120;
inline constexpr float kLockMaxPlateWidth = 984;  // the screen less its edges

LockPlateLayout LayOutLockPlate(int pins);
// What is wrong with a plate for `pins` as shipped content: a touch area under a touch target,
// a plate wider than the screen, pins that overlap. Empty when fine.
std::vector<std::string> LockPlateProblems(int pins);

}  // namespace tb
