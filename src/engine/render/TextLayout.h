#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/render/RichText.h"

namespace engine {

// Where a text sits in its rect; the numbering is the one prefab files use.
enum class TextAnchor : int {
  UpperLeft = 0,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

// 0 left/top, 0.5 centre, 1 right/bottom.
float AnchorX(TextAnchor anchor);
float AnchorY(TextAnchor anchor);

// Font measurement, given by the renderer (real glyph metrics) or the null one (estimates).
class IFontMetrics {
 public:
  virtual ~IFontMetrics() = default;
  // Width in pixels of `utf8` drawn in the run's style at `pixelSize`.
  virtual float MeasureWidth(std::string_view utf8, const TextRun& style, float pixelSize) = 0;
  // Distance between baselines at `pixelSize`.
  virtual float LineHeight(float pixelSize) = 0;
};

struct LaidOutSegment {
  std::uint32_t run = 0;    // index into the runs
  std::uint32_t begin = 0;  // byte range inside that run's text
  std::uint32_t end = 0;
  float x = 0.f;  // from the line's left edge
  float width = 0.f;
};

struct LaidOutLine {
  std::uint32_t firstSegment = 0;
  std::uint32_t segmentCount = 0;
  float width = 0.f;
  float top = 0.f;  // from the text's top edge
  float height = 0.f;
};

struct TextLayoutResult {
  std::vector<LaidOutSegment> segments;
  std::vector<LaidOutLine> lines;
  float width = 0.f;   // widest line
  float height = 0.f;  // sum of line heights
  void Clear() {
    segments.clear();
    lines.clear();
    width = height = 0.f;
  }
};

// Lays runs out into lines. With `wrap`, lines break at spaces and between CJK characters
// so that no line is wider than `maxWidth` unless one word alone is; '\n' always breaks.
// `out` keeps its capacity between calls.
void LayoutText(const std::vector<TextRun>& runs, float pixelSize, bool wrap, float maxWidth,
                float lineSpacing, IFontMetrics& metrics, TextLayoutResult& out);

}  // namespace engine
