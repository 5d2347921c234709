#pragma once

#include "engine/render/PixelRect.h"
#include "engine/scene/LayoutVersion.h"
#include "engine/scene/Math.h"

namespace engine {

// The game's drawing area in pixels, and where it sits in the window. The App sets the
// window's size from the renderer each frame; the area is the whole window unless the window
// is wider than the widest shape the game allows, in which case the area is the tallest
// centred part of that shape (pillarbox) and the rest of the window shows a backdrop.
// Everything that lays out, draws or casts rays works in area pixels; only the window backend
// and the renderer know the window. Headless runs keep what the caller set (default: the
// 540x960 portrait window).
class Screen {
 public:
  // The area's size.
  static Vec2 Size() { return {s_area.w, s_area.h}; }
  static float Width() { return s_area.w; }
  static float Height() { return s_area.h; }
  // Sets window and area alike (no pillarbox). Sizes below one pixel are raised to one.
  static void SetSize(Vec2 size);

  // The window's size; the area is fitted inside it.
  static void SetWindowSize(Vec2 window);
  static Vec2 WindowSize() { return s_window; }
  // The area in window pixels (y down).
  static const PixelRect& Area() { return s_area; }
  // Whether the area is less than the whole window.
  static bool IsPillarboxed() { return s_area.w < s_window.x || s_area.h < s_window.y; }

  // The widest shape the game is drawn in, as width / height (0: any shape). Takes effect at
  // the next SetWindowSize.
  static void SetWidestAspect(float widthOverHeight);
  static float WidestAspect() { return s_widest; }

  // A window pixel as an area pixel (both y down), and whether it lies inside the area.
  static Vec2 FromWindow(Vec2 window) { return {window.x - s_area.x, window.y - s_area.y}; }
  static Vec2 ToWindow(Vec2 area) { return {area.x + s_area.x, area.y + s_area.y}; }
  static bool InArea(Vec2 window) { return s_area.Contains(window.x, window.y); }

  // Bumped whenever the area's size changes: whoever adapts to the shape checks it.
  static unsigned Version() { return s_version; }

  static void Reset();

 private:
  static void Apply(Vec2 window, PixelRect area);

  static inline Vec2 s_window{540.0f, 960.0f};
  static inline PixelRect s_area{0.0f, 0.0f, 540.0f, 960.0f};
  static inline float s_widest = 0.0f;
  static inline unsigned s_version = 0;
};

}  // namespace engine
