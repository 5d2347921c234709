#pragma once

namespace vornel {

// The layer a screen lives in; later layers draw over earlier ones.
enum class UIStackIndex : int {
  StackBottom = 0,
  StackNormal = 1,
  StackTop = 2,
  StackSystem = 3,
};

inline constexpr int kUIStackCount = 4;

}  // namespace vornel
