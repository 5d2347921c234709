#include "engine/services/Random.h"

namespace engine {

namespace {

std::mt19937 MakeUnseeded() {
  std::random_device device;
  std::seed_seq seq{device(), device(), device(), device()};
  return std::mt19937(seq);
}

std::mt19937& Storage() {
  static std::mt19937 engine = MakeUnseeded();
  return engine;
}

}  // namespace

std::mt19937& Random::Engine() {
  return Storage();
}

void Random::Seed(std::uint32_t seed) {
  Engine().seed(seed);
}

void Random::Reset() {
  Engine() = MakeUnseeded();
}

std::uint32_t Random::Below(std::uint32_t bound) {
  // Rejection from the top of the 32-bit range keeps every value equally likely.
  const std::uint32_t limit = static_cast<std::uint32_t>(-bound) % bound;
  for (;;) {
    const std::uint32_t draw = static_cast<std::uint32_t>(Engine()());
    const std::uint64_t product = static_cast<std::uint64_t>(draw) * bound;
    if (static_cast<std::uint32_t>(product) >= limit) {
      return static_cast<std::uint32_t>(product >> 32);
    }
  }
}

float Random::Value() {
  // 24 random bits: every result is exactly representable and strictly below 1.
  return static_cast<float>(Engine()() >> 8) * (1.0f / 16777216.0f);
}

float Random::Range(float min, float max) {
  // 0..2^24 inclusive, so both ends can come out.
  const std::uint32_t step = Below((1u << 24) + 1);
  if (step == (1u << 24)) return max;  // exact, whatever the rounding of the product
  return min + (max - min) * (static_cast<float>(step) * (1.0f / 16777216.0f));
}

int Random::Range(int min, int max) {
  if (max <= min) return min;
  const auto span =
      static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - static_cast<std::int64_t>(min));
  return static_cast<int>(static_cast<std::int64_t>(min) + Below(span));
}

}  // namespace engine
