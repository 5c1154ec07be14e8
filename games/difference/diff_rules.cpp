// The difference conveyor's rules.
#include "games/difference/diff_rules.h"

namespace tb::difference {

TapOutcome AnswerTap(int answered, bool isOn) {
  if (!isOn)
    return TapOutcome::Fail;
  return answered >= kAnswersToWin ? TapOutcome::Win : TapOutcome::NextPair;
}

int NextPairIndex(int index, int pairCount) {
  const int next = index + 1;
  return next >= pairCount ? 0 : next;
}

bool PassedWrapPoint(Vec2 copy, Vec2 end, Vec2 respawn) {
  return (copy - end).Length() < (copy - respawn).Length();
}

std::string OddOneNote(bool wrongTap, const std::string& name, const std::string& change) {
  const std::string what = name.empty() ? "picture" : name;
  const std::string odd = change.empty() ? "." : ": " + change + ".";
  if (wrongTap)
    return "That " + what + " was the same as the one on top. The odd one is shown here" + odd;
  return "Time's up! The odd " + what + " is shown here" + odd;
}

}  // namespace tb::difference
