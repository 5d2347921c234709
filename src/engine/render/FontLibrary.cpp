/*
 * Opens SDL_ttf fonts on demand and measures text with them. Get resolves a name to a family once,
 * then keeps one open font per pixel size in that family. Metric objects measure through
 * ForEachFontPiece, so a width follows the same split between the named font and the CJK font as
 * text drawn through that method. The library owns the fonts and metrics it hands out, so neither
 * may be used after it is destroyed.
 */
#include "engine/render/FontLibrary.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/render/AssetBytes.h"

namespace engine {

// Holds a plain reference to the library, which is why it must not outlive it. The font is looked
// up again on each call instead of being stored.
class FontLibrary::Metric : public IFontMetrics {
 public:
  Metric(FontLibrary& library, std::string name) : m_library(library), m_name(std::move(name)) {}

  // Adds up the widths of the single-font pieces. A piece without a font adds nothing, and the
  // size is rounded to whole pixels, so 14.5 measures as 15.
  float MeasureWidth(std::string_view utf8, const TextRun& style, float pixelSize) override {
    if (utf8.empty()) return 0.f;
    const int flags = (style.bold ? TTF_STYLE_BOLD : 0) | (style.italic ? TTF_STYLE_ITALIC : 0);
    int total = 0;
    // SDL_ttf wants terminated strings; the buffer keeps its capacity between calls.
    m_library.ForEachFontPiece(m_name, static_cast<int>(std::lround(pixelSize)), utf8, m_buffer,
                               [&](TTF_Font* font, const std::string& piece) {
                                 if (!font) return;
                                 // Fonts are shared by everyone who calls Get, so the style is set
                                 // only around the measurement and then put back to normal, as Get
                                 // promises.
                                 TTF_SetFontStyle(font, flags);
                                 int w = 0;
                                 int h = 0;
                                 TTF_SizeUTF8(font, piece.c_str(), &w, &h);
                                 TTF_SetFontStyle(font, TTF_STYLE_NORMAL);
                                 total += w;
                               });
    return static_cast<float>(total);
  }

  float LineHeight(float pixelSize) override {
    TTF_Font* font = m_library.Get(m_name, static_cast<int>(std::lround(pixelSize)));
    // Without a font the line is 1.2 times the size, the ratio the headless metrics use: 10 pixels
    // give 12.
    return font ? static_cast<float>(TTF_FontLineSkip(font)) : pixelSize * 1.2f;
  }

 private:
  FontLibrary& m_library;
  std::string m_name;
  std::string m_buffer;
};

FontLibrary::FontLibrary(AssetBytesReader reader) : m_reader(std::move(reader)) {
  if (TTF_WasInit() == 0) {
    if (TTF_Init() != 0) {
      Log::Error("fonts unavailable: TTF_Init failed: {}", TTF_GetError());
      return;
    }
    // Remembers that this object started SDL_ttf, so the destructor does not shut it down for
    // another user.
    m_ttfStarted = true;
  }
}

FontLibrary::~FontLibrary() {
  for (auto& [name, family] : m_families) {
    if (!family) continue;
    // Fonts opened from memory still read from the family's bytes, so they are closed before the
    // families are freed, and both come before TTF_Quit.
    for (auto& [size, font] : family->sizes) TTF_CloseFont(font);
  }
  m_families.clear();
  if (m_ttfStarted) TTF_Quit();
}

// Asset bytes win over system files. An unknown name returns the European family on the first call
// and its stored null entry on later ones; Get handles both. The European name has its own branch,
// so the recursion goes one level deep at most.
FontLibrary::Family* FontLibrary::Resolve(std::string_view name) {
  if (auto it = m_families.find(name); it != m_families.end()) return it->second.get();
  auto family = std::make_unique<Family>();
  auto bytes = m_reader ? m_reader(name) : ReadAssetBytes(name);
  if (bytes && !bytes->empty()) {
    family->bytes = std::move(*bytes);
  } else if (name == kChineseFont) {
    family->file = kChineseSystemFile;
  } else if (name == kEuropeanFont) {
    family->file = kEuropeanSystemFile;
  } else {
    Log::Warn("font {} not found; using {}", name, kEuropeanFont);
    Family* fallback = Resolve(kEuropeanFont);
    // The null entry marks the name as already reported, which keeps the warning and the asset
    // read from repeating.
    m_families.emplace(std::string(name), nullptr);
    return fallback;
  }
  Family* result = family.get();
  m_families.emplace(std::string(name), std::move(family));
  return result;
}

TTF_Font* FontLibrary::Get(std::string_view name, int pixelSize) {
  if (TTF_WasInit() == 0) return nullptr;
  // Clamped before the lookup, so 0 and negative sizes share the entry of size 1.
  pixelSize = std::max(pixelSize, 1);
  Family* family = Resolve(name);
  if (!family) {
    // A name that fell back: its entry is null, the fallback family holds the fonts.
    family = m_families.find(kEuropeanFont) != m_families.end()
                 ? m_families.find(kEuropeanFont)->second.get()
                 : nullptr;
    if (!family) return nullptr;
  }
  if (auto it = family->sizes.find(pixelSize); it != family->sizes.end()) return it->second;
  TTF_Font* font = nullptr;
  if (!family->bytes.empty()) {
    SDL_RWops* rw =
        SDL_RWFromConstMem(family->bytes.data(), static_cast<int>(family->bytes.size()));
    // The 1 hands the stream over to SDL_ttf, which frees it with the font. The bytes themselves
    // are not copied and must stay unchanged in the family.
    font = TTF_OpenFontRW(rw, 1, pixelSize);
  } else {
    font = TTF_OpenFont(family->file.c_str(), pixelSize);
  }
  if (!font) Log::Error("font {} could not be opened: {}", name, TTF_GetError());
  // A failure is kept as null so the file is not retried every frame.
  family->sizes.emplace(pixelSize, font);
  return font;
}

bool FontLibrary::HasGlyph(TTF_Font* font, std::uint32_t codepoint) {
  if (!font) return false;
  if (codepoint < 0x80) return true;  // every game font has ASCII
  return TTF_GlyphIsProvided32(font, codepoint) != 0;
}

// Example: bytes C3 A9 have one extra byte; C3 & 1F is 3, and 3 << 6 | 29 (hex) gives E9, which is
// "é".
std::uint32_t FontLibrary::DecodeUtf8(std::string_view text, std::size_t& at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  int extra = lead < 0x80           ? 0
              : (lead >> 5) == 0x6  ? 1
              : (lead >> 4) == 0xE  ? 2
              : (lead >> 3) == 0x1E ? 3
                                    : -1;
  // A stray continuation byte or a sequence cut off by the end of the text consumes one byte only,
  // so decoding picks up again at the next byte and always moves forward.
  if (extra < 0 || at + static_cast<std::size_t>(extra) >= text.size() + (extra == 0 ? 1 : 0)) {
    ++at;
    return 0xFFFD;
  }
  // The shift leaves 5, 4 or 3 payload bits of the lead byte for 1, 2 or 3 extra bytes.
  std::uint32_t cp = extra == 0 ? lead : lead & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    const unsigned char c = byte(at + static_cast<std::size_t>(k));
    if ((c & 0xC0) != 0x80) {
      ++at;
      return 0xFFFD;
    }
    cp = (cp << 6) | (c & 0x3F);
  }
  at += static_cast<std::size_t>(extra) + 1;
  return cp;
}

// Metrics are created once per name and never removed, so the reference stays valid as long as the
// library.
IFontMetrics& FontLibrary::Metrics(std::string_view name) {
  if (auto it = m_metrics.find(name); it != m_metrics.end()) return *it->second;
  auto metric = std::make_unique<Metric>(*this, std::string(name));
  IFontMetrics& result = *metric;
  m_metrics.emplace(std::string(name), std::move(metric));
  return result;
}

}  // namespace engine
