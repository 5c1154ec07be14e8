// The difference conveyor's rules.
#include "games/difference/diff_rules.h"

#include "engine/i18n/string_table.h"

namespace tb::difference {

// Stateless functions that judge a tap, step through the pairs and decide when a copy wraps.
TapOutcome AnswerTap(int answered, bool isOn) {
  if (!isOn)
    return TapOutcome::Fail;
  return answered >= kAnswersToWin ? TapOutcome::Win : TapOutcome::NextPair;
}

int NextPairIndex(int index, int pairCount) {
  const int next = index + 1;
  // With a single pair, next is 1 and wraps to 0, so the same pair returns.
  return next >= pairCount ? 0 : next;
}

bool PassedWrapPoint(Vec2 copy, Vec2 end, Vec2 respawn) {
  return (copy - end).Length() < (copy - respawn).Length();
}

std::string OddOneNote(bool wrongTap, const std::string& name, const std::string& change) {
  // The pair's words come from the string tables by its name; the level file's own words are
  // what shows where a table has none.
  const StringTable& table = Strings();
  const std::string what = name.empty() ? table.Get("difference.picture")
                                        : table.GetOr("difference.thing." + name, name);
  const std::string odd = table.GetOr("difference.change." + name, change);
  return Str(wrongTap ? "difference.wrongTap" : "difference.timeUp",
             {{"what", what}, {"change", odd}});
}

}  // namespace tb::difference
