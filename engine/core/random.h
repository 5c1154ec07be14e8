// Random: a seedable generator (xoshiro256**) with our own mapping to ranges, so one seed deals
// the same game on every platform and standard library.
#pragma once

#include <cstdint>

namespace tb {

class Random {
 public:
  explicit Random(uint64_t seed = 0);

  void Seed(uint64_t seed);

  // Uniform integer in [a, b); returns a when the range is empty (b <= a).
  int Range(int a, int b);
  // Uniform float in [0, 1).
  float Value();
  // The raw 64-bit output.
  uint64_t NextU64();

  // The process-wide generator the games draw from.
  static Random& Global();
  static void SeedGlobal(uint64_t seed);

 private:
  uint64_t UniformBelow(uint64_t bound);

  uint64_t state_[4];
};

}  // namespace tb
