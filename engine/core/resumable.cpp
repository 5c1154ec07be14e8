// The end of the slice of work running on each thread.
#include "engine/core/resumable.h"

namespace tb {

namespace {
thread_local WorkSlice::Clock::time_point sliceEnd = WorkSlice::kNoEnd;
thread_local unsigned passes = 0;
}  // namespace

bool WorkSlice::Due(unsigned every) {
  if (sliceEnd == kNoEnd)
    return false;
  if (sliceEnd == kEveryPause)
    return true;
  if (every > 1 && ++passes % every != 0)
    return false;
  return Clock::now() >= sliceEnd;
}

WorkSlice::Scope::Scope(Clock::time_point until) : previous_(sliceEnd) {
  sliceEnd = until;
}

WorkSlice::Scope::~Scope() {
  sliceEnd = previous_;
}

}  // namespace tb
