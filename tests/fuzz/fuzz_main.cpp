// libFuzzer's entry point for one target, chosen at build time by TB_FUZZ_NAME.
#include <cstdio>
#include <cstdlib>

#include "tests/fuzz/fuzz_target.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const tb::fuzz::Target target = [] {
    auto found = tb::fuzz::Targets().find(TB_FUZZ_NAME);
    if (found == tb::fuzz::Targets().end()) {
      std::fprintf(stderr, "no fuzz target named %s in this binary\n", TB_FUZZ_NAME);
      std::abort();
    }
    return found->second;
  }();
  return target(data, size);
}
