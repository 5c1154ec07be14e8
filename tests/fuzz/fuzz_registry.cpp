// The list of fuzz targets linked into a binary.
#include "tests/fuzz/fuzz_target.h"

namespace tb::fuzz {

std::map<std::string, Target>& Targets() {
  static std::map<std::string, Target> targets;
  return targets;
}

bool Register(const char* name, Target target) {
  Targets()[name] = target;
  return true;
}

}  // namespace tb::fuzz
