#pragma once

#include <array>
#include <cstdint>

namespace vornel {

// Arc-cosine of (i - 512) / 512 for i = 0 ... 1024, in ten-thousandths of a radian
// (entry 0 is 31416, 512 is 15708, 1024 is 0). Built once, on first use.
class AcosLookupTable {
 public:
  static constexpr int32_t COUNT = 1024;
  static constexpr int32_t HALF_COUNT = 512;

  std::array<int32_t, COUNT + 1> table{};

  static const AcosLookupTable& Get();

 private:
  AcosLookupTable();
};

}  // namespace vornel
