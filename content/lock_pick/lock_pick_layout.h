// Where a lock plate's pins go: a row of up to five pins keeps the roomy plate, longer rows get a
// wider plate and narrower pins so every pin stays a touch-size target on a portrait phone (the
// pins' touch areas meet, each as wide as the pitch).
#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"

namespace tb {

// In reference pixels; the plate is centred on its rectangle.
struct LockPlateLayout {
  Vec2 plateSize;
  Vec2 narrowPlateSize;    // the same pins with the thinnest rim: two side by side on a wide screen
  std::string bodySprite;  // drawn at the plate's own proportions, so nothing stretches
  float pinSpacing = 0;    // between neighbouring pins' centres
  Vec2 slotSize;
  Vec2 pinSize;
  float hitWidth = 0;  // a pin's touch area, wider than the pin: the whole spacing
  float PinX(int pins, int index) const;
};

// 48 px on the narrowest phone (a third of a pixel to the unit), where touch areas may meet.
inline constexpr float kLockTouchTarget = 144;
inline constexpr float kLockMaxPlateWidth = 1032;  // the screen less thin edges

LockPlateLayout LayOutLockPlate(int pins);
// What is wrong with a plate for `pins` as shipped content: a touch area under a touch target,
// a plate wider than the screen, pins that overlap. Empty when fine.
std::vector<std::string> LockPlateProblems(int pins);

}  // namespace tb
