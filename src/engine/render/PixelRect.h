#pragma once

namespace engine {

// A rectangle in window pixels: x to the right, y downwards, (x, y) its top-left corner.
struct PixelRect {
  float x = 0.f;
  float y = 0.f;
  float w = 0.f;
  float h = 0.f;

  float Right() const { return x + w; }
  float Bottom() const { return y + h; }
  // Half-open on the far edges so that neighbouring rects never both contain a point.
  bool Contains(float px, float py) const { return px >= x && py >= y && px < x + w && py < y + h; }
  bool operator==(const PixelRect&) const = default;
};

}  // namespace engine
