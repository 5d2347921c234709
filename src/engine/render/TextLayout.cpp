/*
 * Breaks styled runs of UTF-8 text into lines of positioned segments. Each run is cut into units
 * that are never split; each unit is measured, moved to a new line if it would overflow, then
 * joined to the previous segment or given its own. Segments hold byte offsets into the runs rather
 * than text, so the result is only meaningful beside the runs it was made from.
 */
#include "engine/render/TextLayout.h"

#include <algorithm>

namespace engine {

float AnchorX(TextAnchor anchor) {
  // The numbering goes row by row, three to a row: MiddleRight is 5, so 5 % 3 = 2 gives 1 here and
  // 5 / 3 = 1 gives 0.5 in AnchorY.
  switch (static_cast<int>(anchor) % 3) {
    case 0:
      return 0.f;
    case 1:
      return 0.5f;
    default:
      return 1.f;
  }
}

float AnchorY(TextAnchor anchor) {
  switch (static_cast<int>(anchor) / 3) {
    case 0:
      return 0.f;
    case 1:
      return 0.5f;
    default:
      return 1.f;
  }
}

namespace {

// Length in bytes of the UTF-8 sequence starting with `lead`; broken bytes count as one.
size_t SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead >> 5) == 0x6) return 2;
  if ((lead >> 4) == 0xE) return 3;
  if ((lead >> 3) == 0x1E) return 4;
  // Stray continuation bytes end up here, so the scan still moves forward.
  return 1;
}

std::uint32_t DecodeAt(std::string_view s, size_t pos, size_t len) {
  auto b = [&](size_t i) { return static_cast<unsigned char>(s[pos + i]); };
  // A sequence cut off by the end of the text becomes the replacement character instead of reading
  // past the end. Otherwise the payload bits are joined: E4 B8 AD gives 0x4E2D.
  if (pos + len > s.size()) return 0xFFFD;
  switch (len) {
    case 2:
      return ((b(0) & 0x1F) << 6) | (b(1) & 0x3F);
    case 3:
      return ((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
    case 4:
      return ((b(0) & 0x07) << 18) | ((b(1) & 0x3F) << 12) | ((b(2) & 0x3F) << 6) | (b(3) & 0x3F);
    default:
      return b(0);
  }
}

// Characters a line may break before and after (ideographs, kana, full-width forms).
bool IsBreakAnywhere(std::uint32_t cp) {
  // The second range holds Hangul syllables, so Korean may break between syllables too.
  return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) ||
         (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFF00 && cp <= 0xFFEF) ||
         (cp >= 0x20000 && cp <= 0x2FFFF);
}

// A unit is the smallest piece the wrapper never splits: a word with its trailing
// spaces, a single CJK character, or a line break.
struct Unit {
  std::uint32_t run;
  std::uint32_t begin;
  std::uint32_t end;
  bool newline;
  bool trailingSpace;
};

// Builds the result in one pass. StartLine and FinishLine must alternate, as the pen state belongs
// to the line at the back of the output.
class Builder {
 public:
  Builder(const std::vector<TextRun>& runs, float pixelSize, bool wrap, float maxWidth,
          float lineSpacing, IFontMetrics& metrics, TextLayoutResult& out)
      : m_runs(runs),
        m_size(pixelSize),
        m_wrap(wrap),
        m_maxWidth(maxWidth),
        m_spacing(lineSpacing),
        m_metrics(metrics),
        m_out(out) {}

  void Run() {
    // Must come first, because FinishLine adds to the height already in the result.
    m_out.Clear();
    // Opened before any unit is read, so empty input still gives one empty line, and text ending
    // in a line break gets an empty last line.
    StartLine();
    for (std::uint32_t r = 0; r < m_runs.size(); ++r) {
      std::string_view text = m_runs[r].text;
      size_t pos = 0;
      while (pos < text.size()) {
        Unit unit = NextUnit(r, text, pos);
        pos = unit.end;
        Place(unit);
      }
    }
    FinishLine();
  }

 private:
  // Needs pos inside the text and consumes at least one byte, which keeps Run's loop advancing.
  // Units stop at the end of a run, so a word styled in two runs can wrap where they meet.
  Unit NextUnit(std::uint32_t r, std::string_view text, size_t pos) {
    Unit u{r, static_cast<std::uint32_t>(pos), 0, false, false};
    size_t len = SequenceLength(static_cast<unsigned char>(text[pos]));
    std::uint32_t cp = DecodeAt(text, pos, len);
    if (cp == '\n') {
      u.end = u.begin + 1;
      u.newline = true;
      return u;
    }
    if (IsBreakAnywhere(cp)) {
      u.end = static_cast<std::uint32_t>(std::min(pos + len, text.size()));
      return u;
    }
    size_t i = pos;
    // Once a space is seen, the next other character ends the unit: "one  two" gives "one  " and
    // "two". Leading spaces form a unit of their own.
    bool inSpaces = false;
    while (i < text.size()) {
      size_t l = SequenceLength(static_cast<unsigned char>(text[i]));
      std::uint32_t c = DecodeAt(text, i, l);
      if (c == '\n' || (IsBreakAnywhere(c) && i > pos)) break;
      if (c == ' ' || c == '\t')
        inSpaces = true;
      else if (inSpaces)
        break;
      i = std::min(i + l, text.size());
    }
    u.end = static_cast<std::uint32_t>(i);
    u.trailingSpace = inSpaces;
    return u;
  }

  float Width(const Unit& u, bool withoutTrailingSpace) {
    std::string_view text = m_runs[u.run].text;
    std::string_view part = text.substr(u.begin, u.end - u.begin);
    if (withoutTrailingSpace) {
      while (!part.empty() && (part.back() == ' ' || part.back() == '\t')) part.remove_suffix(1);
    }
    return m_metrics.MeasureWidth(part, m_runs[u.run], m_size * m_runs[u.run].sizeScale);
  }

  void Place(const Unit& u) {
    if (u.newline) {
      FinishLine();
      StartLine();
      return;
    }
    float full = Width(u, false);
    // Trailing spaces may hang over the edge. With a limit of 100 and the pen at 60, a word 40
    // wide plus a 5 wide space still fits; the pen moves to 105 but the line width is 100.
    float visible = u.trailingSpace ? Width(u, true) : full;
    // A unit too wide for any line stays on an empty one, as wrapping again would only add blank
    // lines.
    if (m_wrap && m_lineHasContent && m_penX + visible > m_maxWidth) {
      FinishLine();
      StartLine();
    }
    // Taken after the possible wrap, since StartLine grows the vector and would invalidate an
    // earlier reference.
    LaidOutLine& line = m_out.lines.back();
    // Shared by all lines, so the segment count below must show that the last segment belongs to
    // this line before it is extended.
    auto& segs = m_out.segments;
    // Extend the previous segment when the unit continues the same run.
    if (line.segmentCount > 0 && segs.back().run == u.run && segs.back().end == u.begin) {
      segs.back().end = u.end;
      segs.back().width += full;
    } else {
      segs.push_back(LaidOutSegment{u.run, u.begin, u.end, m_penX, full});
      ++line.segmentCount;
    }
    m_lineVisibleWidth = m_penX + visible;
    m_penX += full;
    m_lineHasContent = true;
    m_lineMaxScale = std::max(m_lineMaxScale, m_runs[u.run].sizeScale);
  }

  void StartLine() {
    LaidOutLine line;
    line.firstSegment = static_cast<std::uint32_t>(m_out.segments.size());
    m_out.lines.push_back(line);
    m_penX = 0.f;
    m_lineVisibleWidth = 0.f;
    m_lineHasContent = false;
    // Starting at 1 keeps a line of only small text at the base height; a larger run raises it, so
    // scale 1.5 at size 20 measures a line of size 30.
    m_lineMaxScale = 1.f;
  }

  void FinishLine() {
    LaidOutLine& line = m_out.lines.back();
    line.width = m_lineVisibleWidth;
    // The height so far is this line's top, so it is read before the line's own height is added.
    line.top = m_out.height;
    line.height = m_metrics.LineHeight(m_size * m_lineMaxScale) * m_spacing;
    m_out.height += line.height;
    m_out.width = std::max(m_out.width, line.width);
  }

  const std::vector<TextRun>& m_runs;
  float m_size;
  bool m_wrap;
  float m_maxWidth;
  float m_spacing;
  IFontMetrics& m_metrics;
  TextLayoutResult& m_out;
  float m_penX = 0.f;
  float m_lineVisibleWidth = 0.f;
  bool m_lineHasContent = false;
  float m_lineMaxScale = 1.f;
};

}  // namespace

void LayoutText(const std::vector<TextRun>& runs, float pixelSize, bool wrap, float maxWidth,
                float lineSpacing, IFontMetrics& metrics, TextLayoutResult& out) {
  Builder(runs, pixelSize, wrap, maxWidth, lineSpacing, metrics, out).Run();
}

}  // namespace engine
