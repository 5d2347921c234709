/*
 * Fits a drawing area into the window and tells dependants when it changes. Both size setters
 * raise sizes to at least one pixel and hand the result to Apply, the one place that stores it.
 */
#include "engine/services/Screen.h"

#include <cmath>

namespace engine {

namespace {

Vec2 AtLeastOne(Vec2 size) {
  return {size.x < 1.0f ? 1.0f : size.x, size.y < 1.0f ? 1.0f : size.y};
}

}  // namespace

void Screen::Apply(Vec2 window, PixelRect area) {
  // Compared before the fields are overwritten. A pure move refreshes layout but leaves the
  // version alone, since the shape is unchanged.
  const bool resized = area.w != s_area.w || area.h != s_area.h;
  const bool moved = area.x != s_area.x || area.y != s_area.y;
  s_window = window;
  s_area = area;
  if (resized) ++s_version;
  if (resized || moved) LayoutVersion::Bump();
}

void Screen::SetSize(Vec2 size) {
  const Vec2 s = AtLeastOne(size);
  Apply(s, PixelRect{0.0f, 0.0f, s.x, s.y});
}

void Screen::SetWindowSize(Vec2 window) {
  const Vec2 w = AtLeastOne(window);
  PixelRect area{0.0f, 0.0f, w.x, w.y};
  // With a widest aspect of 0.5625, a 1920x1080 window gives width floor(607.5) = 607 and x =
  // floor(656.5) = 656.
  if (s_widest > 0.0f && w.x > w.y * s_widest) {
    // Whole pixels, so the area's edges and what is drawn in it stay sharp.
    area.w = std::floor(w.y * s_widest);
    if (area.w < 1.0f) area.w = 1.0f;
    area.x = std::floor((w.x - area.w) * 0.5f);
  }
  Apply(w, area);
}

void Screen::SetWidestAspect(float widthOverHeight) {
  s_widest = std::isfinite(widthOverHeight) && widthOverHeight > 0.0f ? widthOverHeight : 0.0f;
}

void Screen::Reset() {
  s_widest = 0.0f;
  SetSize({540.0f, 960.0f});
}

}  // namespace engine
