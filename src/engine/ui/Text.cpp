/*
 * Turns a string into styled runs, lays them out and hands both to the renderer. Setters only mark
 * what went stale: the runs, which bring the layout with them, or the layout alone. Refresh does
 * the rebuilding when a draw or a measurement asks for it, and also when the scale, width or
 * metrics differ from the last layout. Each layout rebuild also computes a key that travels with
 * the draw.
 */
#include "engine/ui/Text.h"

#include "engine/scene/LayoutVersion.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

#include "engine/render/IRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiFields.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

// Folds one value into a running hash. The result depends on the order of the calls, so the same
// values mixed in another order generally give another key.
std::uint64_t Mix(std::uint64_t h, std::uint64_t v) {
  h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
  return h;
}

// Hashes a float by its bit pattern, so even the smallest change in size or width alters the key.
// memcpy is the well-defined way to read those bits.
std::uint64_t Bits(float f) {
  std::uint32_t u = 0;
  static_assert(sizeof(u) == sizeof(f));
  std::memcpy(&u, &f, sizeof(u));
  return u;
}

IFontMetrics& MetricsFor(const std::string& font) {
  if (IRenderer* r = UiSystem::Renderer()) return r->FontMetrics(font);
  // One shared instance stands in while there is no renderer. Its address stays the same between
  // calls, which matters because Refresh lays out again when the metrics pointer changes.
  static EstimatedFontMetrics estimated;
  return estimated;
}

}  // namespace

void Text::SetText(std::string_view text) {
  // Setting the same text repeatedly costs one comparison and leaves the cached runs and layout
  // alone.
  if (text == m_text) return;
  m_text.assign(text);
  m_runsDirty = true;
}

// Parses the longest text into the real m_runs so that the vector and its strings grow now. Each
// run gets room for the whole text, since a single run may come to hold all of it.
void Text::ReserveFor(std::string_view longest) {
  m_text.reserve(longest.size());
  ParseRichText(longest, m_color.WithAlpha(1.f), static_cast<float>(m_fontSize), m_runs);
  for (TextRun& run : m_runs) run.text.reserve(longest.size());
  // A unit the layout never splits is at least a byte: no more segments than bytes, and no
  // more lines than that plus one, whatever width the text is laid out at.
  m_layout.segments.reserve(longest.size());
  m_layout.lines.reserve(longest.size() + 1);
  m_runsDirty = true;  // the runs are the longest text's; the shown one's come back at draw
}

void Text::SetFont(std::string font) {
  if (font.empty()) font = kDefaultFont;
  if (font == m_font) return;
  m_font = std::move(font);
  m_layoutDirty = true;
}

void Text::SetFontSize(int size) {
  size = std::max(size, 1);
  if (size == m_fontSize) return;
  m_fontSize = size;
  // The size is an input to ParseRichText, so the runs go stale and not just the layout.
  m_runsDirty = true;
}

void Text::SetAlignment(TextAnchor anchor) {
  if (anchor == m_alignment) return;
  m_alignment = anchor;
  // LayoutText does not take the alignment, but the key covers it and is recomputed only together
  // with the layout.
  m_layoutDirty = true;
}

void Text::SetOverflow(HorizontalOverflow overflow) {
  if (overflow == m_overflow) return;
  m_overflow = overflow;
  m_layoutDirty = true;
}

void Text::SetSupportRichText(bool on) {
  if (on == m_richText) return;
  m_richText = on;
  m_runsDirty = true;
}

void Text::SetLineSpacing(float spacing) {
  if (spacing == m_lineSpacing) return;
  m_lineSpacing = spacing;
  m_layoutDirty = true;
}

void Text::SetColor(const Color& color) {
  if (color == m_color) return;
  // Alpha alone is applied at draw time; the colour itself is baked into the runs.
  const bool rgbChanged = color.r != m_color.r || color.g != m_color.g || color.b != m_color.b;
  m_color = color;
  if (rgbChanged) m_runsDirty = true;
}

// The result is always above zero, falling back to 1 without a canvas or with a scale that is not
// positive. PreferredWidth and PreferredHeight divide by it.
float Text::CanvasScale() const {
  // The canvas above a text changes only when the scene changes shape.
  if (m_canvasAt != HierarchyVersion::Now()) {
    m_canvas = GetGameObject().GetComponentInParent<Canvas>();
    m_canvasAt = HierarchyVersion::Now();
  }
  if (const Canvas* canvas = m_canvas) {
    const float s = canvas->ScaleFactor();
    if (s > 0.f) return s;
  }
  return 1.f;
}

// Works in two stages, and the order matters: rebuilding the runs marks the layout stale, so the
// second stage always sees fresh runs. Callers get the results through m_runs, m_layout and m_key.
void Text::Refresh(IFontMetrics& metrics, float scale, float width) {
  if (m_runsDirty) {
    // The runs are coloured at full opacity; the alpha is passed separately when drawing, so a
    // fade rebuilds nothing.
    const Color base = m_color.WithAlpha(1.f);
    if (m_richText) {
      ParseRichText(m_text, base, static_cast<float>(m_fontSize), m_runs);
    } else {
      m_runs.resize(m_text.empty() ? 0 : 1);
      if (!m_text.empty()) {
        m_runs[0].text.assign(m_text);  // reuses the run's capacity
        m_runs[0].color = base;
        m_runs[0].bold = m_runs[0].italic = false;
        m_runs[0].sizeScale = 1.f;
      }
    }
    m_layoutDirty = true;
    m_runsDirty = false;
  }
  if (m_layoutDirty || scale != m_laidScale || width != m_laidWidth || &metrics != m_laidMetrics) {
    const float pixelSize = static_cast<float>(m_fontSize) * scale;
    LayoutText(m_runs, pixelSize, m_overflow == HorizontalOverflow::Wrap, width, m_lineSpacing,
               metrics, m_layout);
    m_laidScale = scale;
    m_laidWidth = width;
    m_laidMetrics = &metrics;
    m_layoutDirty = false;
    // The key covers the text and the settings that shape its look, but not alpha, which the draw
    // carries on its own. A font size of 14 at scale 2 enters as 28 pixels.
    std::uint64_t key = std::hash<std::string>{}(m_text);
    key = Mix(key, std::hash<std::string>{}(m_font));
    key = Mix(key, Bits(pixelSize));
    key = Mix(key, Bits(width));
    key = Mix(key, Bits(m_color.r));
    key = Mix(key, Bits(m_color.g));
    key = Mix(key, Bits(m_color.b));
    key = Mix(key, static_cast<std::uint64_t>(m_alignment));
    key = Mix(key, static_cast<std::uint64_t>(m_overflow));
    key = Mix(key, m_richText ? 1 : 2);
    key = Mix(key, Bits(m_lineSpacing));
    // Zero is kept out of the computed keys, so it can only be the value m_key has before the
    // first layout.
    m_key = key == 0 ? 1 : key;
  }
}

const std::vector<TextRun>& Text::Runs() {
  Layout();
  return m_runs;
}

const TextLayoutResult& Text::Layout() {
  const float scale = CanvasScale();
  Refresh(MetricsFor(m_font), scale, ScreenRectUi().width);
  return m_layout;
}

float Text::PreferredWidth() {
  const float scale = CanvasScale();
  IFontMetrics& metrics = MetricsFor(m_font);
  // Measured unwrapped; the cached layout is left alone.
  TextLayoutResult unwrapped;
  // Needed for up-to-date runs. Passing the current width keeps a valid cached layout from being
  // rebuilt.
  Refresh(metrics, scale, ScreenRectUi().width);
  LayoutText(m_runs, static_cast<float>(m_fontSize) * scale, false, 0.f, m_lineSpacing, metrics,
             unwrapped);
  // The layout is in pixels: 200 pixels at a scale of 2 is 100 canvas units.
  return unwrapped.width / scale;
}

float Text::PreferredHeight() {
  return Layout().height / CanvasScale();
}

void Text::Draw(UiDrawContext& context) {
  if (m_text.empty()) return;
  const PixelRect rect = ScreenRectPixels(context.screenHeight);
  const float scale = CanvasScale();
  // Uses the metrics of the renderer that will draw, so a layout measured with other metrics is
  // redone here first.
  Refresh(context.renderer.FontMetrics(m_font), scale, rect.w);
  const Color c = DrawColor(context);
  if (c.a <= 0.f) return;
  TextDraw draw;
  // The draw points at this text's own runs and layout instead of copying them.
  draw.runs = &m_runs;
  draw.layout = &m_layout;
  draw.font = m_font;
  draw.pixelSize = static_cast<float>(m_fontSize) * scale;
  draw.rect = rect;
  draw.anchor = m_alignment;
  draw.alpha = c.a;
  draw.key = m_key;
  draw.source = this;
  context.renderer.DrawText(draw);
}

void Text::Deserialize(const nlohmann::ordered_json& fields, const FieldContext& context) {
  Graphic::Deserialize(fields, context);
  m_runsDirty = true;
  std::string s;
  if (ReadField(fields, "text", s, context)) SetText(s);
  if (ReadField(fields, "font", s, context)) SetFont(std::move(s));
  int size = m_fontSize;
  if (ReadField(fields, "fontSize", size, context)) {
    // Loading rejects a size below 1 with an error, whereas SetFontSize quietly raises it to 1.
    if (size < 1)
      ThrowFieldError("fontSize", "expected a size of 1 or more, got " + std::to_string(size),
                      context);
    SetFontSize(size);
  }
  TextAnchor anchor = m_alignment;
  if (ReadEnumField(fields, "alignment", anchor, 9, context)) SetAlignment(anchor);
  HorizontalOverflow overflow = m_overflow;
  if (ReadEnumField(fields, "horizontalOverflow", overflow, 2, context)) SetOverflow(overflow);
  bool rich = m_richText;
  if (ReadField(fields, "supportRichText", rich, context)) SetSupportRichText(rich);
  float spacing = m_lineSpacing;
  if (ReadField(fields, "lineSpacing", spacing, context)) SetLineSpacing(spacing);
}

}  // namespace engine
