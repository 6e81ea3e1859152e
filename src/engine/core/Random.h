#pragma once
#include <cstdint>
#include <random>

namespace engine {

// The one random source of the game; seeded, so a seed and a script replay the same run.
class Random {
 public:
  explicit Random(std::uint64_t seed = 1) : gen_(seed) {}
  void seed(std::uint64_t s) { gen_.seed(s); }
  // An integer in [min, maxExclusive); min when the range is empty.
  int range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    return std::uniform_int_distribution<int>(min, maxExclusive - 1)(gen_);
  }
  // A float in [min, maxInclusive].
  float range(float min, float maxInclusive) {
    if (maxInclusive <= min) return min;
    return min + (maxInclusive - min) * value();
  }
  // A float in [0, 1].
  float value() { return static_cast<float>(gen_() >> 40) / static_cast<float>((1u << 24) - 1); }

 private:
  std::mt19937_64 gen_;
};

}  // namespace engine
