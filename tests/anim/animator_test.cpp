// Animator: triggers start clips, tracks follow the clip time, events fire once per pass, and
// triggers wait as latches until a transition takes them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/scene.h"
#include "tests/engine/log_capture.h"

namespace tb {
namespace {

// A pinger-like set-up: Idle waits for "Trigger", Ping moves the object and returns to Idle.
class AnimatorTest : public ::testing::Test {
 protected:
  // The clip is one second long and moves x from 0 to 10, so x is ten times the clip time and a
  // test can read the time from the position. The events write their names to calls, which shows
  // both their number and their order.
  void SetUp() override {
    object = scene.CreateObject("pinger");
    ping = AnimationClip::Make("Ping", 1.0f);
    ping->AddTrack(PositionTrack(*object, {{0, {0, 0, 0}}, {1, {10, 0, 0}}}));
    ping->AddEvent(0.0f, [this] { calls.push_back("start"); });
    ping->AddEvent(0.5f, [this] { calls.push_back("mid"); });
    ping->AddEvent(1.0f, [this] { calls.push_back("end"); });
    animator = object->AddComponent<Animator>();
    // Idle has no clip and is the state the animator rests in before any trigger. The last
    // argument of Ping's AddState names the state it goes to when its clip ends.
    animator->AddState("Idle").AddState("Ping", ping, "Idle");
    animator->AddTransition("Idle", "Trigger", "Ping");
  }
  float X() const { return object->GetTransform().LocalPosition().x; }

  Scene scene;
  SceneObject* object = nullptr;
  std::shared_ptr<AnimationClip> ping;
  Animator* animator = nullptr;
  std::vector<std::string> calls;
};

// The frame that takes the trigger also advances the clip by its full 0.25 s, so x is 2.5 after
// the first frame, not 0. The fourth frame reaches 1.0 s: the last key (10) and the "end" event
// are still applied before the state goes back to Idle.
TEST_F(AnimatorTest, TriggerPlaysTheClipAndTracksFollowTheFrameTime) {
  scene.Frame(0.25);
  scene.Frame(0.25);
  EXPECT_EQ(animator->CurrentState(), "Idle");
  EXPECT_EQ(X(), 0);
  EXPECT_TRUE(calls.empty());

  animator->SetTrigger("Trigger");
  const float expected[] = {2.5f, 5, 7.5f, 10};
  for (float x : expected) {
    scene.Frame(0.25);
    EXPECT_FLOAT_EQ(X(), x);
  }
  EXPECT_FALSE(animator->IsTriggerSet("Trigger")) << "the transition consumed it";
  EXPECT_EQ(animator->CurrentState(), "Idle") << "the clip ended and went back";
  EXPECT_EQ(calls, (std::vector<std::string>{"start", "mid", "end"}));

  // Nothing more fires or moves while idle.
  object->GetTransform().SetLocalPosition({3, 0, 0});
  scene.Frame(0.25);
  scene.Frame(0.25);
  EXPECT_EQ(calls.size(), 3u);
  EXPECT_EQ(X(), 3);
}

// A step of 5 s overshoots the one-second clip. The events still fire in time order, x stops at
// the last key, and the 4 s left over do not play the clip again.
TEST_F(AnimatorTest, EventsFireOnceEvenWhenOneStepPassesThemAll) {
  animator->SetTrigger("Trigger");
  animator->Step(5.0f);
  EXPECT_EQ(calls, (std::vector<std::string>{"start", "mid", "end"}));
  EXPECT_FLOAT_EQ(X(), 10);
  animator->Step(5.0f);
  EXPECT_EQ(calls.size(), 3u);
}

// The clip time runs 0.5, 0.75, 1.0. The step that reaches the end goes back to Idle but leaves
// the trigger set; the next step takes it and plays 0.25 s, hence x = 2.5. The closing step of 1 s
// then passes the second "mid" and "end".
TEST_F(AnimatorTest, TriggerSetWhilePlayingWaitsUntilTheClipHasEnded) {
  animator->SetTrigger("Trigger");
  animator->Step(0.5f);
  animator->SetTrigger("Trigger");  // Ping has no transition on it: it stays pending
  animator->Step(0.25f);
  EXPECT_FLOAT_EQ(X(), 7.5f) << "not restarted";
  EXPECT_TRUE(animator->IsTriggerSet("Trigger"));
  animator->Step(0.25f);  // reaches the end, back to Idle
  EXPECT_EQ(animator->CurrentState(), "Idle");
  animator->Step(0.25f);  // Idle takes the waiting trigger
  EXPECT_EQ(animator->CurrentState(), "Ping");
  EXPECT_FALSE(animator->IsTriggerSet("Trigger"));
  EXPECT_FLOAT_EQ(X(), 2.5f);
  animator->Step(1.0f);
  EXPECT_EQ(calls, (std::vector<std::string>{"start", "mid", "end", "start", "mid", "end"}));
}

// Had the trigger stayed set, the last step would have played Ping a second time and calls would
// hold six entries instead of three.
TEST_F(AnimatorTest, ResetTriggerDropsAWaitingTrigger) {
  animator->SetTrigger("Trigger");
  animator->Step(0.5f);
  animator->SetTrigger("Trigger");
  animator->ResetTrigger("Trigger");
  animator->Step(1.0f);
  animator->Step(1.0f);
  EXPECT_EQ(animator->CurrentState(), "Idle");
  EXPECT_EQ(calls.size(), 3u);
}

// The transition added without a source state applies while Ping is playing. It restarts the clip
// at 0 and then plays the step's 0.25 s, so x is 2.5 rather than 10. "start" fires again, and
// "end" is missing because the first pass stopped at 0.75 s.
TEST_F(AnimatorTest, AnyStateTransitionRestartsThePlayingClip) {
  animator->AddTransition("Again", "Ping");
  animator->SetTrigger("Trigger");
  animator->Step(0.75f);
  animator->SetTrigger("Again");
  animator->Step(0.25f);
  EXPECT_EQ(animator->CurrentState(), "Ping");
  EXPECT_FLOAT_EQ(X(), 2.5f);
  EXPECT_EQ(calls, (std::vector<std::string>{"start", "mid", "start"}));
}

// The new event shares its time with "mid" but was added later, so "mid" is recorded first. Its
// Play call then cuts the step short, although 2 s would have carried the clip past "end".
TEST_F(AnimatorTest, AnEventThatChangesStateEndsTheOldClipsStep) {
  ping->AddEvent(0.5f, [this] { animator->Play("Idle"); });
  animator->SetTrigger("Trigger");
  animator->Step(2.0f);
  EXPECT_EQ(animator->CurrentState(), "Idle");
  EXPECT_EQ(calls, (std::vector<std::string>{"start", "mid"})) << "'end' was never reached";
}

// One error comes from the transition to a state that does not exist and one from Play. The
// rejected transition must leave the trigger alone, so that the one from Idle to Ping still takes
// it.
TEST_F(AnimatorTest, UnknownStatesAreReportedAndIgnored) {
  LogCapture log;
  animator->AddTransition("Trigger", "Nowhere");
  animator->Play("Nowhere");
  EXPECT_EQ(log.Errors().size(), 2u);
  animator->SetTrigger("Trigger");
  animator->Step(0.25f);
  EXPECT_EQ(animator->CurrentState(), "Ping");
}

TEST(AnimatorLoop, LoopingClipFiresItsEventsOnEveryPass) {
  Scene scene;
  Animator* animator = scene.CreateObject("a")->AddComponent<Animator>();
  auto spin = AnimationClip::Make("Spin", 1.0f, true);
  int starts = 0, ends = 0;
  // Starts at a value the track cannot produce, so the later check for 0 proves that the track
  // wrote it.
  float angle = -1;
  spin->AddTrack(FloatTrack({{0, 0}, {1, 360}}, [&](float a) { angle = a; }));
  spin->AddEvent(0, [&] { ++starts; });
  spin->AddEvent(1, [&] { ++ends; });
  animator->AddState("Spin", spin);
  for (int i = 0; i < 8; ++i)
    animator->Step(0.25f);  // two whole passes, landing on a wrap
  EXPECT_EQ(ends, 2);
  EXPECT_EQ(starts, 3) << "passes begin at 0, 1 and 2 s";
  EXPECT_FLOAT_EQ(angle, 0);
  // The total is now 4.5 s: the passes end at 3 and 4 s and new ones begin at those same times,
  // and half of 360 is 180.
  animator->Step(2.5f);  // passes through 2 more ends, lands half way
  EXPECT_EQ(ends, 4);
  EXPECT_EQ(starts, 5);
  EXPECT_FLOAT_EQ(angle, 180);
  EXPECT_FALSE(animator->Finished());
}

// The keys are given out of order on purpose: sorted, they are black at 0.5, red at 1.0 and white
// at 1.5. So 0.75 lies half way from black to red, and 1.25 half way from red to white.
TEST(AnimationTracks, KeysInterpolateAndHoldTheirEnds) {
  Color colour;
  AnimationClip fade("Fade", 2.0f);
  fade.AddTrack(ColorTrack({{0.5f, Color::Black()}, {1.5f, Color::White()}, {1.0f, Color::Red()}},
                           [&](Color c) { colour = c; }));
  struct Case {
    float time;
    Color want;
  };
  const Case cases[] = {
      {0.0f, Color::Black()},                               // before the first key
      {0.75f, {0.5f, 0, 0, 1}},    {1.0f, Color::Red()},    // keys are sorted by time
      {1.25f, {1, 0.5f, 0.5f, 1}}, {2.0f, Color::White()},  // after the last key
  };
  for (const Case& c : cases) {
    fade.Sample(c.time);
    EXPECT_EQ(colour, c.want) << "at " << c.time;
  }
}

// The count is static so that it can still be read after the component is gone; a test using it
// has to set it to zero first.
class Counter : public Component {
 public:
  void Hit() { ++hits; }
  static inline int hits = 0;
};

// Two events share the time 1.0: one is bound to the target's component, the other is a plain
// callback. In the second pass the plain one still fires, which shows that the clip got there and
// that just the call to the destroyed component was left out.
TEST(AnimationTracks, DestroyedTargetsAreSkipped) {
  Counter::hits = 0;
  Scene scene;
  SceneObject* holder = scene.CreateObject("holder");
  Animator* animator = holder->AddComponent<Animator>();
  SceneObject* target = scene.CreateObject("target");
  auto* counter = target->AddComponent<Counter>();
  auto clip = AnimationClip::Make("Move", 1.0f);
  clip->AddTrack(ScaleTrack(*target, {{0, {1, 1, 1}}, {1, {2, 2, 2}}}));
  clip->AddEvent(1.0f, counter, &Counter::Hit);
  int fired = 0;
  clip->AddEvent(1.0f, [&] { ++fired; });
  animator->AddState("Move", clip);
  animator->Step(1.0f);
  EXPECT_EQ(Counter::hits, 1) << "a live target is called";
  EXPECT_EQ(target->GetTransform().LocalScale(), Vec3(2, 2, 2));

  animator->Play("Move");
  scene.Destroy(target);
  scene.Frame(0.1);      // the target's memory goes at the end of this frame
  animator->Step(1.0f);  // must neither touch the dead target nor call its component
  EXPECT_EQ(fired, 2);
  EXPECT_EQ(Counter::hits, 1);
  EXPECT_TRUE(animator->Finished());
}

}  // namespace
}  // namespace tb
