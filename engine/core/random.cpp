// Random: xoshiro256** seeded through splitmix64, with unbiased bounded draws by rejection.
#include "engine/core/random.h"

namespace tb {

namespace {

uint64_t SplitMix64(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

uint64_t Rotl(uint64_t x, int k) {
  return (x << k) | (x >> (64 - k));
}

// Fixed so a run that never seeds is still reproducible; the app seeds it at start.
constexpr uint64_t kDefaultGlobalSeed = 0x7469'6E6B'6572'626Full;

}  // namespace

Random::Random(uint64_t seed) {
  Seed(seed);
}

void Random::Seed(uint64_t seed) {
  // splitmix64 spreads any seed (0 included) over the state, which must not be all zero.
  uint64_t x = seed;
  for (uint64_t& word : state_) {
    word = SplitMix64(x);
  }
}

uint64_t Random::NextU64() {
  const uint64_t result = Rotl(state_[1] * 5, 7) * 9;
  const uint64_t t = state_[1] << 17;
  state_[2] ^= state_[0];
  state_[3] ^= state_[1];
  state_[1] ^= state_[2];
  state_[0] ^= state_[3];
  state_[2] ^= t;
  state_[3] = Rotl(state_[3], 45);
  return result;
}

uint64_t Random::UniformBelow(uint64_t bound) {
  // Draws in the top partial block of 2^64 are rejected, so every residue is equally likely.
  const uint64_t threshold = (0 - bound) % bound;  // == 2^64 mod bound
  for (;;) {
    const uint64_t r = NextU64();
    if (r >= threshold) {
      return r % bound;
    }
  }
}

int Random::Range(int a, int b) {
  if (b <= a) {
    return a;
  }
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - static_cast<int64_t>(a));
  return static_cast<int>(static_cast<int64_t>(a) + static_cast<int64_t>(UniformBelow(span)));
}

float Random::Value() {
  // The top 24 bits fill a float's mantissa exactly, so the result is never rounded up to 1.
  return static_cast<float>(NextU64() >> 40) * (1.0f / 16777216.0f);
}

Random& Random::Global() {
  static Random global(kDefaultGlobalSeed);
  return global;
}

void Random::SeedGlobal(uint64_t seed) {
  Global().Seed(seed);
}

}  // namespace tb
