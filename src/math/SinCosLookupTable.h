#pragma once

#include <array>
#include <cstdint>

namespace vornel {

// Sine and cosine of 4096 steps per turn, in ten-thousandths. Built once, on first use, from
// the standard library's double-precision functions; read-only afterwards.
class SinCosLookupTable {
 public:
  static constexpr int32_t BITS = 12;
  static constexpr int32_t MASK = 4095;
  static constexpr int32_t COUNT = 4096;
  static constexpr int32_t FACTOR = 10000;
  static constexpr int64_t NOM_MUL = int64_t{COUNT} * FACTOR;

  // sin_table[i] = round(sin(2 pi i / 4096) * 10000); cos_table likewise.
  std::array<int32_t, COUNT> sin_table{};
  std::array<int32_t, COUNT> cos_table{};

  static const SinCosLookupTable& Get();

 private:
  SinCosLookupTable();
};

}  // namespace vornel
