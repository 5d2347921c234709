#pragma once

#include <cstdint>
#include <iterator>
#include <span>
#include <stdexcept>
#include <string>

#include "engine/services/Random.h"

namespace vornel {

// Small numeric and random helpers of the game. Every draw comes from the engine's shared
// random source (engine::Random), never from the battle's own random system.
class MathUtils {
 public:
  // (1 + r) * v with r uniform in [-perc, perc], the product in single precision, rounded to
  // nearest, ties to even. Spreads damage.
  static int32_t RandomFRT(int32_t v, float perc);

  // v plus a uniform integer in [0, c); just v when c <= 0.
  static int32_t RandomCeilingRT(int32_t v, int32_t c);

  // Draws r uniform in [0, sum) and returns the first index whose running sum exceeds r.
  // When no weight is positive the sum is not drawn from and the last index is returned;
  // an empty list gives -1.
  static int32_t RandomByWeight(std::span<const int32_t> weights);

  // A uniformly chosen element of a random-access container. Empty is a programming mistake
  // and throws std::out_of_range.
  template <typename Container>
  static auto& RandomInArray(Container& items) {
    const auto count = static_cast<int>(std::size(items));
    if (count == 0) throw std::out_of_range("MathUtils::RandomInArray: nothing to choose from");
    return items[engine::Random::Range(0, count)];
  }
  template <typename Container>
  static auto& RandomInList(Container& items) {
    return RandomInArray(items);
  }

  // In place: each index from the first to the last swaps with a uniform index in [0, count).
  // A simple shuffle, slightly biased; kept because replays depend on its draws.
  template <typename Container>
  static void RandomSortArray(Container& items) {
    using std::swap;
    const auto count = static_cast<int>(std::size(items));
    for (int i = 0; i < count; ++i) swap(items[i], items[engine::Random::Range(0, count)]);
  }
  template <typename Container>
  static void RandomSortList(Container& items) {
    RandomSortArray(items);
  }

  // min <= v <= max.
  template <typename T>
  static bool ValueInRange(T v, T min, T max) {
    return min <= v && v <= max;
  }
  // center - p <= v <= center + p.
  template <typename T>
  static bool ValueInRangeCenter(T v, T center, T p) {
    return center - p <= v && v <= center + p;
  }

  // The text for large counts of gold, fragments, diamonds and hit points: below 9999 the
  // plain number; otherwise value / 100 / 10 as a float in its shortest form followed by a
  // gold "K" ("9.9<color=FFE700>K</color>" for 9999).
  static std::string GetHugeValueNum(int64_t value);
};

}  // namespace vornel
