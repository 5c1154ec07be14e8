// Routine waits on a fixed clock, ownership and resume order.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/scene.h"

namespace tb {
namespace {

struct Owner : Component {};

std::vector<std::string> gLog;

Routine Waiter(std::string id, double seconds) {
  gLog.push_back(id + ":begin@" + std::to_string(Time::FrameCount()));
  co_await WaitSeconds{seconds};
  gLog.push_back(id + ":end@" + std::to_string(Time::FrameCount()));
}

Routine Frames(std::string id, int n) {
  for (int i = 0; i < n; ++i) {
    co_await NextFrame{};
    gLog.push_back(id + "@" + std::to_string(Time::FrameCount()));
  }
}

class RoutineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gLog.clear();
    owner = scene.CreateObject("owner")->AddComponent<Owner>();
  }
  void Run(int frames, double dt = 0.1) {
    for (int i = 0; i < frames; ++i)
      scene.Frame(dt);
  }
  Scene scene;
  Owner* owner = nullptr;
};

// Frame k (1-based) ends at game time 0.1 * k with dt = 0.1.
struct WaitCase {
  double seconds;
  int startFrame;  // frames run before starting
  int resumeFrame;
};

TEST_F(RoutineTest, GameSecondWaitsResumeOnTheFirstFrameAtOrPastTheTime) {
  for (WaitCase c : {WaitCase{0.0, 0, 1}, WaitCase{0.0, 3, 4}, WaitCase{0.1, 0, 1},
                     WaitCase{0.25, 0, 3}, WaitCase{0.3, 2, 5}}) {
    Scene s;
    auto* o = s.CreateObject("o")->AddComponent<Owner>();
    for (int i = 0; i < c.startFrame; ++i)
      s.Frame(0.1);
    gLog.clear();
    RoutineHandle h = o->StartRoutine(Waiter("w", c.seconds));
    int frame = c.startFrame;
    while (!h.IsDone() && frame < 50) {
      s.Frame(0.1);
      ++frame;
    }
    EXPECT_EQ(frame, c.resumeFrame) << "wait " << c.seconds << " from frame " << c.startFrame;
  }
}

// At the headless 1/60 s frame or a 0.02 s frame neither clock sums exactly (k steps land a hair
// short of k * dt), yet a wait of k frames' worth of time must end on frame k.
TEST_F(RoutineTest, WaitsOfWholeFramesEndOnTimeOnEveryFixedClock) {
  auto real = [](double seconds) -> Routine { co_await WaitRealSeconds{seconds}; };
  auto game = [](double seconds) -> Routine { co_await WaitSeconds{seconds}; };
  for (double dt : {1.0 / 60.0, 0.02, 0.1}) {
    for (double wait : {0.1, 0.2, 0.5, 1.0, 2.0}) {
      for (int startFrame : {0, 7}) {
        for (bool useReal : {false, true}) {
          Scene s;
          auto* o = s.CreateObject("o")->AddComponent<Owner>();
          for (int i = 0; i < startFrame; ++i)
            s.Frame(dt);
          RoutineHandle h = o->StartRoutine(useReal ? real(wait) : game(wait));
          int frames = 0;
          while (!h.IsDone() && frames < 500) {
            s.Frame(dt);
            ++frames;
          }
          EXPECT_EQ(frames, static_cast<int>(std::lround(wait / dt)))
              << (useReal ? "real" : "game") << " wait " << wait << " at dt " << dt
              << " from frame " << startFrame;
        }
      }
    }
  }
}

TEST_F(RoutineTest, RunsAtOnceUpToItsFirstWait) {
  owner->StartRoutine(Waiter("w", 1));
  EXPECT_EQ(gLog, (std::vector<std::string>{"w:begin@0"}));
}

TEST_F(RoutineTest, GameTimeIsCappedButRealTimeIsNot) {
  RoutineHandle game = owner->StartRoutine(Waiter("g", 0.9));
  auto real = [](std::string id) -> Routine {
    co_await WaitRealSeconds{0.9};
    gLog.push_back(id);
  };
  RoutineHandle r = owner->StartRoutine(real("r"));
  scene.Frame(1.0);  // one long frame: game time advances only 1/3 s
  EXPECT_TRUE(r.IsDone());
  EXPECT_FALSE(game.IsDone());
  Run(3, 1.0);
  EXPECT_TRUE(game.IsDone());
}

TEST_F(RoutineTest, EndOfFrameResumesInTheSameFrameAfterUpdates) {
  struct Marker : Component {
    void Update() override { gLog.push_back("update@" + std::to_string(Time::FrameCount())); }
  };
  scene.CreateObject("m")->AddComponent<Marker>();
  auto eof = []() -> Routine {
    co_await EndOfFrame{};
    gLog.push_back("eof@" + std::to_string(Time::FrameCount()));
    co_await EndOfFrame{};
    gLog.push_back("eof@" + std::to_string(Time::FrameCount()));
  };
  scene.Frame(0.1);
  gLog.clear();
  owner->StartRoutine(eof());  // started between frames: waits for the end of frame 2
  Run(2);
  EXPECT_EQ(gLog, (std::vector<std::string>{"update@2", "eof@2", "update@3", "eof@3"}));
}

TEST_F(RoutineTest, ResumeOrderIsStartOrder) {
  owner->StartRoutine(Frames("a", 2));
  owner->StartRoutine(Frames("b", 2));
  owner->StartRoutine(Frames("c", 1));
  Run(2);
  EXPECT_EQ(gLog, (std::vector<std::string>{"a@1", "b@1", "c@1", "a@2", "b@2"}));
}

TEST_F(RoutineTest, AwaitingAnotherRoutineWaitsForItsEnd) {
  auto parent = [](Owner* o) -> Routine {
    gLog.push_back("parent start");
    co_await Frames("child", 2);  // a fresh routine starts under the same owner
    gLog.push_back("parent after child@" + std::to_string(Time::FrameCount()));
    RoutineHandle h = o->StartRoutine(Frames("second", 1));
    co_await h;
    gLog.push_back("parent done@" + std::to_string(Time::FrameCount()));
  };
  RoutineHandle h = owner->StartRoutine(parent(owner));
  Run(6);
  EXPECT_TRUE(h.IsDone());
  ASSERT_GE(gLog.size(), 5u);
  EXPECT_EQ(gLog[0], "parent start");
  EXPECT_EQ(gLog[1], "child@1");
  EXPECT_EQ(gLog[2], "child@2");
  EXPECT_EQ(gLog[3], "parent after child@3");  // it notices the child's end on the next step
  EXPECT_EQ(gLog[4], "second@4");
}

TEST_F(RoutineTest, DisablingTheOwnerKeepsRoutinesDestroyingEndsThem) {
  RoutineHandle h = owner->StartRoutine(Frames("x", 10));
  Run(1);
  owner->SetEnabled(false);
  owner->GameObject()->SetActive(false);
  Run(2);
  EXPECT_EQ(gLog.size(), 3u) << "routines run on while the owner is disabled";
  scene.Destroy(owner->GameObject());
  Run(1);  // destroyed at the end of this frame, after the routine step
  size_t count = gLog.size();
  EXPECT_TRUE(h.IsDone());
  Run(3);
  EXPECT_EQ(gLog.size(), count);
  EXPECT_EQ(scene.Routines().Count(), 0u);
}

TEST_F(RoutineTest, StoppingItselfFromInsideIsSafe) {
  auto self = [](Owner* o) -> Routine {
    co_await NextFrame{};
    o->StopAllRoutines();
    gLog.push_back("went on to its next wait");
    co_await NextFrame{};
    gLog.push_back("never");
  };
  RoutineHandle h = owner->StartRoutine(self(owner));
  Run(3);
  EXPECT_TRUE(h.IsDone());
  EXPECT_EQ(gLog, (std::vector<std::string>{"went on to its next wait"}));
}

TEST_F(RoutineTest, StoppingAnotherFromARoutineBody) {
  // "early" resumes before the stopper in each step, "late" after it: both end at once, neither
  // runs another line.
  RoutineHandle early = owner->StartRoutine(Frames("early", 10));
  RoutineHandle stopper;
  RoutineHandle late;
  auto stop = [](Owner* o, RoutineHandle* a, RoutineHandle* b) -> Routine {
    co_await NextFrame{};
    o->StopRoutine(*a);
    o->StopRoutine(*b);
    gLog.push_back("stopped both@" + std::to_string(Time::FrameCount()));
    co_await NextFrame{};
    gLog.push_back("stopper goes on@" + std::to_string(Time::FrameCount()));
  };
  stopper = owner->StartRoutine(stop(owner, &early, &late));
  late = owner->StartRoutine(Frames("late", 10));
  Run(3);
  EXPECT_TRUE(early.IsDone());
  EXPECT_TRUE(late.IsDone());
  EXPECT_TRUE(stopper.IsDone());
  EXPECT_EQ(gLog, (std::vector<std::string>{"early@1", "stopped both@1", "stopper goes on@2"}));
}

TEST_F(RoutineTest, AwaiterOfARoutineWhoseOwnerDiesGoesOn) {
  // The awaited routine ends with its owner; whoever waited on it resumes at the next step
  // instead of hanging, and its own owner is untouched.
  auto* doomed = scene.CreateObject("doomed")->AddComponent<Owner>();
  RoutineHandle child = doomed->StartRoutine(Frames("child", 100));
  auto awaiter = [](RoutineHandle h) -> Routine {
    co_await h;
    gLog.push_back("awaiter resumed@" + std::to_string(Time::FrameCount()));
  };
  RoutineHandle waiting = owner->StartRoutine(awaiter(child));
  Run(1);
  scene.Destroy(doomed->GameObject());
  Run(1);  // destroyed at this frame's end
  EXPECT_TRUE(child.IsDone());
  EXPECT_FALSE(waiting.IsDone());
  Run(1);
  EXPECT_TRUE(waiting.IsDone());
  EXPECT_EQ(gLog, (std::vector<std::string>{"child@1", "child@2", "awaiter resumed@3"}));

  // An owner awaiting its own sub-routine: both end together when it dies, nothing hangs.
  auto* both = scene.CreateObject("both")->AddComponent<Owner>();
  auto outer = []() -> Routine {
    co_await Frames("inner", 100);
    gLog.push_back("never");
  };
  RoutineHandle o = both->StartRoutine(outer());
  scene.Destroy(both->GameObject());
  Run(2);
  EXPECT_TRUE(o.IsDone());
  EXPECT_EQ(scene.Routines().Count(), 0u);
}

}  // namespace
}  // namespace tb
