#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/render/TextLayout.h"
#include "engine/render/TextureCache.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

// SDL_ttf fonts by asset name and pixel size. A name is looked up through the asset
// reader first; the two game fonts fall back to the system files of the Debian font
// packages, and any other unknown name falls back to "Fonts/font_eu" (logged once).
// Needs no video: it works headless too.
class FontLibrary {
 public:
  static constexpr std::string_view kChineseFont = "Fonts/font_cn";
  static constexpr std::string_view kEuropeanFont = "Fonts/font_eu";
  static constexpr const char* kChineseSystemFile =
      "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
  static constexpr const char* kEuropeanSystemFile =
      "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

  explicit FontLibrary(AssetBytesReader reader = {});
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // The font at a whole pixel size (at least 1), or nullptr when no file at all could be
  // opened. The style is reset to normal.
  TTF_Font* Get(std::string_view name, int pixelSize);

  // Real glyph metrics of a font family.
  IFontMetrics& Metrics(std::string_view name);

  // Splits utf8 into the longest pieces one font can draw: the named font where it has the
  // glyph, else the CJK font (the European font has no CJK glyphs, yet Japanese and the
  // traditional columns are shown with it). Calls draw(font, piece) in order; a piece may be
  // drawn with nullptr when no font could be opened. `scratch` is reused between calls.
  template <typename Draw>
  void ForEachFontPiece(std::string_view name, int pixelSize, std::string_view utf8,
                        std::string& scratch, Draw&& draw) {
    TTF_Font* primary = Get(name, pixelSize);
    TTF_Font* fallback = name == kChineseFont ? primary : Get(kChineseFont, pixelSize);
    std::size_t start = 0;
    TTF_Font* current = nullptr;
    std::size_t i = 0;
    while (i < utf8.size()) {
      std::size_t next = i;
      const std::uint32_t cp = DecodeUtf8(utf8, next);
      TTF_Font* font = (!fallback || HasGlyph(primary, cp)) ? primary : fallback;
      if (i == 0) current = font;
      if (font != current) {
        scratch.assign(utf8.substr(start, i - start));
        draw(current, static_cast<const std::string&>(scratch));
        start = i;
        current = font;
      }
      i = next;
    }
    if (start < utf8.size()) {
      scratch.assign(utf8.substr(start));
      draw(current, static_cast<const std::string&>(scratch));
    }
  }

 private:
  struct Family {
    std::vector<std::uint8_t> bytes;  // font data read from an asset (kept while open)
    std::string file;                 // or a system file
    std::map<int, TTF_Font*> sizes;
  };
  class Metric;

  Family* Resolve(std::string_view name);
  static bool HasGlyph(TTF_Font* font, std::uint32_t codepoint);
  // Reads one code point at `at` and moves past it; a broken sequence reads as U+FFFD.
  static std::uint32_t DecodeUtf8(std::string_view text, std::size_t& at);

  AssetBytesReader m_reader;
  bool m_ttfStarted = false;
  std::map<std::string, std::unique_ptr<Family>, std::less<>> m_families;  // null = unresolvable
  std::map<std::string, std::unique_ptr<Metric>, std::less<>> m_metrics;
};

}  // namespace engine
