#pragma once

#include <array>
#include <cstdint>

namespace vornel {

// atan2(row, column) for rows and columns 0 ... 127, in ten-thousandths of a radian, at
// table[column + 128 * row]; atan2(0, 0) is 0. Built once, on first use.
class Atan2LookupTable {
 public:
  static constexpr int32_t BITS = 7;
  static constexpr int32_t BITS2 = 14;
  static constexpr int32_t MASK = 16383;
  static constexpr int32_t COUNT = 16384;
  static constexpr int32_t DIM = 128;

  std::array<int32_t, COUNT> table{};

  static const Atan2LookupTable& Get();

 private:
  Atan2LookupTable();
};

}  // namespace vornel
