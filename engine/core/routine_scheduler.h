// RoutineScheduler: every running routine of a scene in start order, resumed at the frame's
// routine step and at its end. Owned by the scene.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/routine.h"

namespace tb {

class RoutineScheduler {
 public:
  ~RoutineScheduler();

  RoutineHandle Start(Component* owner, Routine routine);
  void Stop(const std::shared_ptr<RoutineState>& state);
  void StopAllOf(const Component* owner);
  void StopAll();

  // Called by the frame loop with the clock of the frame being run.
  void BeginFrame(uint64_t frame, double gameTime, double realTime) {
    frame_ = frame;
    gameTime_ = gameTime;
    realTime_ = realTime;
  }
  void ResumeFrameWaits();  // next frame, game and real seconds, finished sub-routines
  void ResumeEndOfFrame();

  uint64_t Frame() const { return frame_; }
  double GameTime() const { return gameTime_; }
  double RealTime() const { return realTime_; }
  size_t Count() const { return running_.size(); }

 private:
  void Resume(RoutineState& s);
  void Finish(RoutineState& s);
  void Compact();

  std::vector<std::shared_ptr<RoutineState>> running_;
  std::vector<std::shared_ptr<RoutineState>>
      snapshot_;  // reused each step: no per-frame allocation
  uint64_t frame_ = 0;
  double gameTime_ = 0;
  double realTime_ = 0;
};

}  // namespace tb
