/*
 * Turns hex strings and colour names from text into linear colour values, trying hex first and
 * names second.
 */
#include "engine/render/Color.h"

#include "engine/services/Caseless.h"

#include <array>
#include <cctype>

namespace engine {

namespace {

// Gives -1 for a non-hex character, which Parse uses to drop the hex reading.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

struct NamedColor {
  std::string_view name;
  Color color;
};

// Grey is exactly 0.5, so it differs slightly from "#808080", which parses to 128/255.
constexpr std::array<NamedColor, 12> kNamed = {{
    {"white", {1, 1, 1, 1}},
    {"black", {0, 0, 0, 1}},
    {"red", {1, 0, 0, 1}},
    {"green", {0, 1, 0, 1}},
    {"blue", {0, 0, 1, 1}},
    {"yellow", {1, 0.92156863f, 0.015686275f, 1}},
    {"cyan", {0, 1, 1, 1}},
    {"magenta", {1, 0, 1, 1}},
    {"grey", {0.5f, 0.5f, 0.5f, 1}},
    {"gray", {0.5f, 0.5f, 0.5f, 1}},
    {"orange", {1, 0.64705882f, 0, 1}},
    {"clear", {0, 0, 0, 0}},
}};

}  // namespace

// Six-letter names such as "orange" have the length of a hex colour; their first non-hex letter
// ends that attempt and the name table is searched instead.
std::optional<Color> Color::Parse(std::string_view text) {
  std::string_view hex = text;
  if (!hex.empty() && hex.front() == '#') hex.remove_prefix(1);
  if (hex.size() == 6 || hex.size() == 8) {
    // Alpha starts at 255, so six digits give an opaque colour.
    std::array<int, 4> channels = {0, 0, 0, 255};
    bool ok = true;
    for (size_t i = 0; i < hex.size() / 2 && ok; ++i) {
      int hi = HexDigit(hex[2 * i]);
      int lo = HexDigit(hex[2 * i + 1]);
      if (hi < 0 || lo < 0)
        ok = false;
      else
        channels[i] = hi * 16 + lo;
    }
    if (ok) {
      return Color{channels[0] / 255.f, channels[1] / 255.f, channels[2] / 255.f,
                   channels[3] / 255.f};
    }
  }
  // A leading '#' always means hex; names never carry it.
  if (!text.empty() && text.front() == '#') return std::nullopt;
  for (const auto& named : kNamed) {
    if (EqualsIgnoreCase(named.name, text)) return named.color;
  }
  return std::nullopt;
}

}  // namespace engine
