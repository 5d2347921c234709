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

 private:
  struct Family {
    std::vector<std::uint8_t> bytes;  // font data read from an asset (kept while open)
    std::string file;                 // or a system file
    std::map<int, TTF_Font*> sizes;
  };
  class Metric;

  Family* Resolve(std::string_view name);

  AssetBytesReader m_reader;
  bool m_ttfStarted = false;
  std::map<std::string, std::unique_ptr<Family>, std::less<>> m_families;  // null = unresolvable
  std::map<std::string, std::unique_ptr<Metric>, std::less<>> m_metrics;
};

}  // namespace engine
