#pragma once

#include <cstdint>

namespace engine {

// A counter that moves whenever anything a world position or a screen rectangle depends on
// changes (a transform or rect field, a parent, the screen size). Derived values cached with
// the counter's value stay good until it moves, so a frame in which nothing moved walks no
// parent chains. A transform that changes stamps itself with the new value (Move), so caches
// elsewhere in the scene can tell that their own chain did not change and keep their values: a
// bone turning every frame must not cost every screen rectangle. Bump drops everything (a new
// parent chain, a new screen size). Main thread.
class LayoutVersion {
 public:
  static std::uint64_t Now() { return s_now; }
  // The last change that holds for every transform at once.
  static std::uint64_t AllAt() { return s_allAt; }
  static void Bump() { s_allAt = ++s_now; }
  // A change to one transform (and what hangs under it); returns its stamp.
  static std::uint64_t Move() { return ++s_now; }

 private:
  static inline std::uint64_t s_now = 1;
  static inline std::uint64_t s_allAt = 1;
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
