#pragma once
// A seedable random source. The mapping from raw bits to ranges is our own, so a
// seed gives the same numbers with every standard library.
#include <cstdint>
#include <random>

namespace engine {

class Random {
 public:
  explicit Random(uint64_t seed = 12345) : engine_(seed) {}
  void Seed(uint64_t seed) { engine_.seed(seed); }

  // min inclusive, max exclusive; min when the range is empty.
  int Range(int min, int max) {
    if (max <= min) return min;
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    return static_cast<int>(min + static_cast<int64_t>(Next() % span));
  }
  // Both ends inclusive.
  float Range(float min, float max) { return min + (max - min) * Value(); }
  // 0..1, both inclusive.
  float Value() { return static_cast<float>(Next() >> 40) / static_cast<float>((1u << 24) - 1); }

  // The shared source of the game; seeded once at start-up (tests reseed it).
  static Random& Shared() {
    static Random shared;
    return shared;
  }

 private:
  uint64_t Next() { return engine_(); }
  std::mt19937_64 engine_;
};

}  // namespace engine
