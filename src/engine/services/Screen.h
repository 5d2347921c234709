#pragma once

#include "engine/scene/LayoutVersion.h"
#include "engine/scene/Math.h"

namespace engine {

// The size of the drawing surface in pixels. The App sets it from the renderer each frame;
// headless runs keep what the caller set (default: the 540x960 portrait window).
class Screen {
 public:
  static Vec2 Size() { return s_size; }
  static float Width() { return s_size.x; }
  static float Height() { return s_size.y; }
  // Sizes below one pixel are raised to one.
  static void SetSize(Vec2 size) {
    const Vec2 next{size.x < 1.0f ? 1.0f : size.x, size.y < 1.0f ? 1.0f : size.y};
    if (next.x == s_size.x && next.y == s_size.y) return;
    s_size = next;
    LayoutVersion::Bump();
  }
  static void Reset() { SetSize({540.0f, 960.0f}); }

 private:
  static inline Vec2 s_size{540.0f, 960.0f};
};

}  // namespace engine
