#pragma once

#include <cstdint>

namespace engine {

// A counter that moves whenever anything a world position or a screen rectangle depends on
// changes (a transform or rect field, a parent, the screen size). Derived values cached with
// the counter's value stay good until it moves, so a frame in which nothing moved walks no
// parent chains. Main thread.
class LayoutVersion {
 public:
  static std::uint64_t Now() { return s_now; }
  static void Bump() { ++s_now; }

 private:
  static inline std::uint64_t s_now = 1;
};

}  // namespace engine
