// Input snapshots: a press and its release land in different frames; keys last one frame.
#include <gtest/gtest.h>

#include "engine/core/input.h"

namespace tb {
namespace {

// Queues pointer and key events and checks what each BeginFrame makes visible. A release queued
// with its press is held back one frame, along with what was queued after it, so a quick tap is
// still seen as down and then up.
TEST(InputTest, TapWithinOneFrameIsSeenAsDownThenUp) {
  InputState in;
  in.QueuePointerDown({10, 20});
  in.QueuePointerUp({12, 22});
  in.QueueKeyDown("Escape");
  in.BeginFrame();
  EXPECT_TRUE(in.PointerDown());
  EXPECT_TRUE(in.PointerHeld());
  EXPECT_FALSE(in.PointerUp());
  EXPECT_EQ(in.PointerPosition(), (Vec2{10, 20}));
  EXPECT_FALSE(in.KeyDown("Escape")) << "events after the held-back release wait too";
  in.BeginFrame();
  EXPECT_FALSE(in.PointerDown());
  EXPECT_TRUE(in.PointerUp());
  EXPECT_FALSE(in.PointerHeld());
  EXPECT_EQ(in.PointerPosition(), (Vec2{12, 22}));
  EXPECT_TRUE(in.KeyDown("Escape"));
  in.BeginFrame();
  EXPECT_FALSE(in.PointerUp());
  EXPECT_FALSE(in.KeyDown("Escape"));
}

// Moves do not need a frame each: both are taken in one BeginFrame and the last position, 9, wins.
// The early release has no press to end, so it must not show as PointerUp.
TEST(InputTest, DragMovesWhileHeldAndStrayReleaseIsIgnored) {
  InputState in;
  in.QueuePointerUp({1, 1});  // release without a press
  in.BeginFrame();
  EXPECT_FALSE(in.PointerUp());
  in.QueuePointerDown({0, 0});
  in.BeginFrame();
  in.QueuePointerMove({5, 0});
  in.QueuePointerMove({9, 0});
  in.BeginFrame();
  EXPECT_TRUE(in.PointerHeld());
  EXPECT_FALSE(in.PointerDown());
  EXPECT_EQ(in.PointerPosition(), (Vec2{9, 0}));
}

}  // namespace
}  // namespace tb
