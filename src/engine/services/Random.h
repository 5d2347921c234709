#pragma once

#include <cstdint>
#include <random>

namespace engine {

// The one shared uniform random source. Unseeded (seeded from the system's entropy) until
// Seed is called; with a seed the sequence is the same on every platform, because the
// conversions below are our own rather than the library's implementation-defined ones.
class Random {
 public:
  static void Seed(std::uint32_t seed);
  // A uniform float in [0, 1).
  static float Value();
  // A uniform float in [min, max], both ends included; the ends may come in either order.
  static float Range(float min, float max);
  // A uniform int in [min, max), max excluded. Returns min when max <= min.
  static int Range(int min, int max);
  // Back to an unseeded source (tests).
  static void Reset();

 private:
  static std::mt19937& Engine();
  // A uniform integer in [0, bound) for bound >= 1, without modulo bias.
  static std::uint32_t Below(std::uint32_t bound);
};

}  // namespace engine
