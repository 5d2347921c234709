/*
 * Checks line breaking, segment positions and anchors of the text layout, using a fake font whose
 * sizes can be worked out by hand. Sources pass through ParseRichText first, and the resulting
 * runs go to LayoutText, whose segments refer back to them by index. The runs must therefore
 * outlive the result while it is read.
 */
#include "engine/render/TextLayout.h"

#include <gtest/gtest.h>

#include "engine/render/NullRenderer.h"

namespace engine {
namespace {

// Every byte is 10 px wide, lines are 20 px high: easy to reason about.
class FixedMetrics : public IFontMetrics {
 public:
  // Steps over whole UTF-8 sequences by their lead byte, so the width counts characters, not
  // bytes: 第一关 is 9 bytes but 30 px. Expects well-formed text.
  float MeasureWidth(std::string_view utf8, const TextRun&, float) override {
    float w = 0;
    for (size_t i = 0; i < utf8.size();) {
      auto lead = static_cast<unsigned char>(utf8[i]);
      size_t len = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : 4;
      w += 10.f;
      i += len;
    }
    return w;
  }
  float LineHeight(float) override { return 20.f; }
};

// Rebuilds the text of each line. A line names a range in the shared segment list, and a segment
// is a half-open byte range in its run's text. A line without segments gives an empty string.
std::vector<std::string> Lines(const std::vector<TextRun>& runs, const TextLayoutResult& r) {
  std::vector<std::string> lines;
  for (const auto& line : r.lines) {
    std::string s;
    for (uint32_t i = 0; i < line.segmentCount; ++i) {
      const auto& seg = r.segments[line.firstSegment + i];
      s += runs[seg.run].text.substr(seg.begin, seg.end - seg.begin);
    }
    lines.push_back(s);
  }
  return lines;
}

struct WrapCase {
  const char* text;
  float width;
  std::vector<std::string> lines;
};

class WrapCases : public ::testing::TestWithParam<WrapCase> {};

TEST_P(WrapCases, BreaksAtSpacesAndBetweenIdeographs) {
  const auto& c = GetParam();
  std::vector<TextRun> runs;
  ParseRichText(c.text, Color::White(), 20.f, runs);
  FixedMetrics metrics;
  TextLayoutResult result;
  LayoutText(runs, 20.f, true, c.width, 1.f, metrics, result);
  EXPECT_EQ(Lines(runs, result), c.lines) << c.text;
  EXPECT_FLOAT_EQ(result.height, 20.f * c.lines.size());
}

// A word wider than the limit stays whole: "longword" takes 80 px of 30. In the last case "abcd"
// spans two runs, yet it fits 40 px as one word and breaks only at the space.
INSTANTIATE_TEST_SUITE_P(
    Text, WrapCases,
    ::testing::Values(WrapCase{"one two three", 80, {"one two ", "three"}},
                      // trailing space does not count against the width
                      WrapCase{"abc def", 30, {"abc ", "def"}},
                      WrapCase{"longword x", 30, {"longword ", "x"}},
                      WrapCase{"第一关开始", 30, {"第一关", "开始"}},
                      WrapCase{"a\nb", 100, {"a", "b"}}, WrapCase{"a\n\nb", 100, {"a", "", "b"}},
                      WrapCase{"ab<color=red>cd ef</color>", 40, {"abcd ", "ef"}}));

TEST(TextLayout, WithoutWrapOneLineAndWidthOfWidest) {
  std::vector<TextRun> runs;
  ParseRichText("hello world\nhi", Color::White(), 20.f, runs);
  FixedMetrics metrics;
  TextLayoutResult result;
  // With wrapping off the 30 px limit is ignored, but the newline still breaks. The widest line
  // has 11 characters, hence 110.
  LayoutText(runs, 20.f, false, 30.f, 1.f, metrics, result);
  ASSERT_EQ(result.lines.size(), 2u);
  EXPECT_FLOAT_EQ(result.width, 110.f);
  EXPECT_FLOAT_EQ(result.lines[1].top, 20.f);
}

TEST(TextLayout, SegmentsKeepTheirRunAndPosition) {
  std::vector<TextRun> runs;
  ParseRichText("ab<color=red>cd</color>", Color::White(), 20.f, runs);
  FixedMetrics metrics;
  TextLayoutResult result;
  LayoutText(runs, 20.f, false, 0.f, 1.f, metrics, result);
  ASSERT_EQ(result.segments.size(), 2u);
  EXPECT_EQ(result.segments[1].run, 1u);
  // The second segment starts where "ab" ends, at 2 * 10 px.
  EXPECT_FLOAT_EQ(result.segments[1].x, 20.f);
  EXPECT_FLOAT_EQ(result.segments[1].width, 20.f);
}

TEST(TextLayout, AnchorsSplitIntoColumnAndRow) {
  // Each anchor yields fractions from 0 at the left or top to 1 at the right or bottom, with 0.5
  // as the middle.
  EXPECT_FLOAT_EQ(AnchorX(TextAnchor::LowerRight), 1.f);
  EXPECT_FLOAT_EQ(AnchorY(TextAnchor::LowerRight), 1.f);
  EXPECT_FLOAT_EQ(AnchorX(TextAnchor::MiddleCenter), 0.5f);
  EXPECT_FLOAT_EQ(AnchorY(TextAnchor::UpperCenter), 0.f);
}

}  // namespace
}  // namespace engine
