// Lock plate geometry for a number of pins.
#include "content/lock_pick/lock_pick_layout.h"

#include <algorithm>

namespace tb {

namespace {

// The roomy plate of short rows (lock_body is drawn 900 x 700).
constexpr Vec2 kPlate{900, 700};
constexpr float kWidePlateWidth = 984;  // lock_body_long, widened up to the screen for long rows
constexpr float kPlateHeight = 700;
constexpr float kPlateMargin = 40;      // the plate's rim beside the outer slots
constexpr float kThinPlateMargin = 12;  // the least rim, for the longest rows
constexpr float kNarrowPlateRim = 20;   // a narrow plate's rim beside the outer pins' touch areas
constexpr float kRoomySpacing = 145;
constexpr float kSlotHeight = 440;
constexpr float kSlotBeside = 15;  // plate between neighbouring slots
constexpr float kPinInSlot = 40;   // slot width less pin width
constexpr float kPinAspect = 3;    // the pin sprite is drawn 80 x 240

}  // namespace

float LockPlateLayout::PinX(int pins, int index) const {
  return pinSpacing * (static_cast<float>(index) - static_cast<float>(pins - 1) / 2);
}

LockPlateLayout LayOutLockPlate(int pins) {
  const float n = static_cast<float>(std::max(pins, 1));
  const bool roomy = kRoomySpacing * n + 2 * kPlateMargin <= kPlate.x;
  LockPlateLayout layout;
  // A long row widens the plate towards the screen's width and thins its rim, so that every pin
  // keeps a touch-size pitch.
  const float wide =
      std::clamp(kRoomySpacing * n + 2 * kPlateMargin, kWidePlateWidth, kLockMaxPlateWidth);
  layout.plateSize = roomy ? kPlate : Vec2{wide, kPlateHeight};
  layout.bodySprite = roomy ? "lock_body" : "lock_body_long";
  const float margin =
      roomy ? kPlateMargin
            : std::clamp((wide - kLockTouchTarget * n) / 2, kThinPlateMargin, kPlateMargin);
  layout.pinSpacing = std::min(kRoomySpacing, (layout.plateSize.x - 2 * margin) / n);
  layout.slotSize = {layout.pinSpacing - kSlotBeside, kSlotHeight};
  const float pinWidth = layout.slotSize.x - kPinInSlot;
  layout.pinSize = {pinWidth, pinWidth * kPinAspect};
  layout.narrowPlateSize = {
      std::min(layout.plateSize.x, layout.pinSpacing * n + 2 * kNarrowPlateRim),
      layout.plateSize.y};
  // Neighbouring pins' touch areas meet: each takes its whole pitch.
  layout.hitWidth = layout.pinSpacing;
  return layout;
}

std::vector<std::string> LockPlateProblems(int pins) {
  const LockPlateLayout l = LayOutLockPlate(pins);
  std::vector<std::string> problems;
  if (l.hitWidth < kLockTouchTarget || l.pinSize.y < kLockTouchTarget)
    problems.push_back("a pin's touch area of " + std::to_string(static_cast<int>(l.hitWidth)) +
                       " px is smaller than a touch target");
  if (l.plateSize.x > kLockMaxPlateWidth)
    problems.push_back("the plate is wider than the screen");
  if (l.hitWidth > l.pinSpacing)
    problems.push_back("neighbouring pins' touch areas overlap");
  return problems;
}

}  // namespace tb
