#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

// Linear RGBA in [0, 1], the colour of images, texts and tints.
struct Color {
  float r = 1.f;
  float g = 1.f;
  float b = 1.f;
  float a = 1.f;

  static constexpr Color White() { return {1.f, 1.f, 1.f, 1.f}; }
  static constexpr Color Black() { return {0.f, 0.f, 0.f, 1.f}; }
  static constexpr Color Clear() { return {0.f, 0.f, 0.f, 0.f}; }

  // "#RRGGBB", "#RRGGBBAA", "RRGGBB", "RRGGBBAA" (hex, either case), or a colour name
  // (white, black, red, green, blue, yellow, cyan, magenta, grey/gray, orange, clear).
  // Anything else gives nothing.
  static std::optional<Color> Parse(std::string_view text);

  Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  bool operator==(const Color&) const = default;

  // 0..255 per channel, rounded and clamped.
  std::uint8_t R8() const { return To8(r); }
  std::uint8_t G8() const { return To8(g); }
  std::uint8_t B8() const { return To8(b); }
  std::uint8_t A8() const { return To8(a); }

 private:
  static std::uint8_t To8(float v) {
    if (!(v > 0.f)) return 0;
    if (v >= 1.f) return 255;
    return static_cast<std::uint8_t>(v * 255.f + 0.5f);
  }
};

}  // namespace engine
