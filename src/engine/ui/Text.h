#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/RichText.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/Graphic.h"

namespace engine {

// UTF-8 text in a font over its rectangle: size, colour, alignment, wrapping and
// <color=…> rich text. The runs and the layout are kept until something that changes them
// does, so an unchanged text costs a draw call and nothing else.
class Text : public Graphic {
 public:
  enum class HorizontalOverflow : int { Wrap = 0, Overflow = 1 };

  static constexpr const char* kDefaultFont = "Fonts/font_eu";

  const std::string& GetText() const { return m_text; }
  // Copies into the text it keeps, so a text that grows a letter at a time reuses its room.
  void SetText(std::string_view text);
  // Makes room for any text up to `longest`'s length with no more rich-text runs than it
  // (its bytes, its runs, its laid-out lines), so a label typed in a letter at a time, or
  // changed between texts no longer than that, allocates nothing. What is shown stays.
  void ReserveFor(std::string_view longest);
  const std::string& Font() const { return m_font; }
  void SetFont(std::string font);
  int FontSize() const { return m_fontSize; }
  void SetFontSize(int size);  // at least 1
  TextAnchor Alignment() const { return m_alignment; }
  void SetAlignment(TextAnchor anchor);
  HorizontalOverflow Overflow() const { return m_overflow; }
  void SetOverflow(HorizontalOverflow overflow);
  bool SupportRichText() const { return m_richText; }
  void SetSupportRichText(bool on);
  float LineSpacing() const { return m_lineSpacing; }
  void SetLineSpacing(float spacing);
  void SetColor(const Color& color) override;

  // Size the text needs, in the canvas's units: the width on one line per paragraph; the
  // height when wrapped at the current rectangle width.
  float PreferredWidth();
  float PreferredHeight();

  // The runs drawn (after rich-text parsing) and their layout, for tests and fitters.
  const std::vector<TextRun>& Runs();
  const TextLayoutResult& Layout();

  void Draw(UiDrawContext& context) override;
  void Deserialize(const nlohmann::ordered_json& fields, const FieldContext& context) override;

 private:
  mutable const class Canvas* m_canvas = nullptr;  // the canvas above, as of m_canvasAt
  mutable std::uint64_t m_canvasAt = 0;
  // Rebuilds runs/layout when anything they depend on changed. `scale` is the canvas
  // scale (pixels per canvas unit), `width` the rectangle width in pixels.
  void Refresh(IFontMetrics& metrics, float scale, float width);
  float CanvasScale() const;

  std::string m_text;
  std::string m_font = kDefaultFont;
  int m_fontSize = 14;
  TextAnchor m_alignment = TextAnchor::UpperLeft;
  HorizontalOverflow m_overflow = HorizontalOverflow::Wrap;
  bool m_richText = true;
  float m_lineSpacing = 1.f;

  bool m_runsDirty = true;
  bool m_layoutDirty = true;
  float m_laidScale = 0.f;
  float m_laidWidth = -1.f;
  IFontMetrics* m_laidMetrics = nullptr;
  std::uint64_t m_key = 0;
  std::vector<TextRun> m_runs;
  TextLayoutResult m_layout;
};

}  // namespace engine
