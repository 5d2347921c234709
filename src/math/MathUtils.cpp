/*
 * Draws random variations and weighted choices from engine::Random, and shortens large counts for
 * display.
 */
#include "math/MathUtils.h"

#include <charconv>

#include "math/IntMath.h"

namespace vornel {

int32_t MathUtils::RandomFRT(int32_t v, float perc) {
  const float r = engine::Random::Range(-perc, perc);
  return IntMath::RoundToInt((1.0f + r) * static_cast<float>(v));
}

int32_t MathUtils::RandomCeilingRT(int32_t v, int32_t c) {
  // The sum is taken in 64 bits because a signed 32-bit overflow would be undefined.
  return static_cast<int32_t>(int64_t{v} + engine::Random::Range(0, c));
}

int32_t MathUtils::RandomByWeight(std::span<const int32_t> weights) {
  if (weights.empty()) return -1;
  int64_t sum = 0;
  for (int32_t w : weights) sum += w;
  if (sum <= 0) return static_cast<int32_t>(weights.size()) - 1;
  // The engine draws ints; a sum past the int range is capped rather than wrapped.
  const int bound = sum > INT32_MAX ? INT32_MAX : static_cast<int>(sum);
  const int64_t r = engine::Random::Range(0, bound);
  int64_t running = 0;
  for (size_t i = 0; i < weights.size(); ++i) {
    running += weights[i];
    // With weights 1, 0, 3, a draw of 0 picks index 0 and draws 1 to 3 pick index 2; the strict
    // comparison passes over the zero weight.
    if (running > r) return static_cast<int32_t>(i);
  }
  return static_cast<int32_t>(weights.size()) - 1;
}

std::string MathUtils::GetHugeValueNum(int64_t value) {
  if (value < 9999) return std::to_string(value);
  // Integer division cuts rather than rounds: 12399 becomes 123, shown as 12.3.
  const int64_t hundreds = value / 100;
  const float thousands = static_cast<float>(hundreds) / 10.0f;
  char buffer[64];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, thousands, std::chars_format::fixed);
  return std::string(buffer, result.ptr) + "<color=FFE700>K</color>";
}

}  // namespace vornel
