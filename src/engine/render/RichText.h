#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Color.h"

namespace engine {

// One stretch of text drawn in one style.
struct TextRun {
  std::string text;
  Color color;
  bool bold = false;
  bool italic = false;
  float sizeScale = 1.f;  // <size=N> relative to the text's own font size
};

// Parses the rich-text tags the game's texts use: <color=#RRGGBB[AA]>, <color=RRGGBB[AA]>,
// <color=name>, <b>, <i>, <size=N> and their closing tags, nested as a stack.
// A tag that is malformed, unknown, closes something not open, or is never closed, is
// kept as literal text, so a broken text still shows every character it holds.
// `out` is cleared first; neighbouring runs of the same style are merged.
void ParseRichText(std::string_view source, Color baseColor, float baseSize,
                   std::vector<TextRun>& out);

// The text with every well-formed tag removed (what ParseRichText would draw).
std::string StripRichText(std::string_view source);

}  // namespace engine
