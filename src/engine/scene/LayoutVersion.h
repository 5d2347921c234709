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
  // Stores `value` into `field`, moving the counter only when it really changes (screens set
  // the same position every frame; that must not cost every cached value).
  template <typename T>
  static void Set(T& field, const T& value) {
    if (field == value) return;
    field = value;
    ++s_now;
  }

 private:
  static inline std::uint64_t s_now = 1;
};

// A counter that moves whenever the shape of the scene changes: an object or component made or
// freed, marked for destruction, re-parented, re-ordered, (de)activated, enabled or disabled,
// re-tagged. Look-ups that search the scene (cameras, canvases, sorting layers) are kept until
// it moves. Main thread.
class HierarchyVersion {
 public:
  static std::uint64_t Now() { return s_now; }
  static void Bump() { ++s_now; }

 private:
  static inline std::uint64_t s_now = 1;
};

}  // namespace engine
