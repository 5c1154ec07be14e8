// The level checker's registry: each game's solver file registers itself here at start.
#include "tools/level_check/level_check.h"

namespace tb::levelcheck {

namespace {
std::map<std::string, Entry>& Registry() {
  static std::map<std::string, Entry> registry;
  return registry;
}
}  // namespace

bool Register(const std::string& game, Checker checker, FileChecker fileChecker, OrderStep step) {
  Registry()[game] = {std::move(checker), std::move(fileChecker), step};
  return true;
}

const std::map<std::string, Entry>& Registered() {
  return Registry();
}

}  // namespace tb::levelcheck
