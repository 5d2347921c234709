#pragma once

#include <cstdint>

namespace vornel {

// The side a unit fights on.
enum class Camp : std::int32_t { player = 0, enemy = 1 };

}  // namespace vornel
