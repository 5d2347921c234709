#include "engine/render/FontLibrary.h"

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/Log.h"

namespace engine {
namespace {

std::optional<std::vector<std::uint8_t>> ReadFile(const char* path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

TEST(FontLibrary, GameFontsFallBackToTheSystemFiles) {
  if (!std::filesystem::exists(FontLibrary::kChineseSystemFile) ||
      !std::filesystem::exists(FontLibrary::kEuropeanSystemFile))
    GTEST_SKIP() << "font packages not installed";
  FontLibrary fonts([](std::string_view) { return std::nullopt; });
  TTF_Font* cn = fonts.Get(FontLibrary::kChineseFont, 32);
  ASSERT_NE(cn, nullptr);
  EXPECT_NE(TTF_GlyphIsProvided32(cn, U'剑'), 0);
  EXPECT_EQ(fonts.Get(FontLibrary::kChineseFont, 32), cn);  // opened once per size
  TTF_Font* eu = fonts.Get(FontLibrary::kEuropeanFont, 32);
  ASSERT_NE(eu, nullptr);
  EXPECT_NE(eu, cn);
  // Wider text measures wider; a bigger size, taller lines.
  IFontMetrics& m = fonts.Metrics(FontLibrary::kEuropeanFont);
  EXPECT_GT(m.MeasureWidth("WWWW", TextRun{}, 32), m.MeasureWidth("ii", TextRun{}, 32));
  EXPECT_GT(m.LineHeight(64), m.LineHeight(32));
}

TEST(FontLibrary, AssetBytesComeFirstAndUnknownNamesFallBack) {
  int reads = 0;
  FontLibrary fonts([&](std::string_view path) -> std::optional<std::vector<std::uint8_t>> {
    ++reads;
    if (path == "Fonts/font_eu") return ReadFile("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    return std::nullopt;
  });
  if (!std::filesystem::exists(FontLibrary::kEuropeanSystemFile)) GTEST_SKIP() << "no DejaVu";
  EXPECT_NE(fonts.Get("Fonts/font_eu", 20), nullptr);
  LogCapture capture;
  EXPECT_EQ(fonts.Get("Fonts/Missing", 20), fonts.Get("Fonts/font_eu", 20));
  EXPECT_TRUE(capture.Contains("font Fonts/Missing not found; using Fonts/font_eu"));
  fonts.Get("Fonts/Missing", 24);
  EXPECT_EQ(capture.Count("font Fonts/Missing not found; using Fonts/font_eu"), 1u);
  EXPECT_EQ(reads, 2);  // each name is looked up once
}

// Japanese and the traditional columns are shown with the European font, which has no CJK
// glyphs: those pieces must come from the CJK font instead of drawing as boxes.
TEST(FontLibrary, GlyphsTheEuropeanFontLacksComeFromTheCjkFont) {
  if (!std::filesystem::exists(FontLibrary::kChineseSystemFile) ||
      !std::filesystem::exists(FontLibrary::kEuropeanSystemFile))
    GTEST_SKIP() << "font packages not installed";
  FontLibrary fonts([](std::string_view) { return std::nullopt; });
  TTF_Font* eu = fonts.Get(FontLibrary::kEuropeanFont, 24);
  TTF_Font* cn = fonts.Get(FontLibrary::kChineseFont, 24);
  std::vector<std::pair<TTF_Font*, std::string>> pieces;
  std::string scratch;
  fonts.ForEachFontPiece(
      FontLibrary::kEuropeanFont, 24, "Lv 3 剣士の道 ok", scratch,
      [&](TTF_Font* font, const std::string& piece) { pieces.emplace_back(font, piece); });
  const std::vector<std::pair<TTF_Font*, std::string>> expected = {
      {eu, "Lv 3 "}, {cn, "剣士の道"}, {eu, " ok"}};
  EXPECT_EQ(pieces, expected);

  // A broken byte sequence is one piece of the primary font, not a crash or a lost tail.
  pieces.clear();
  fonts.ForEachFontPiece(
      FontLibrary::kEuropeanFont, 24, std::string_view("a\xE5\x89", 3), scratch,
      [&](TTF_Font* font, const std::string& piece) { pieces.emplace_back(font, piece); });
  ASSERT_FALSE(pieces.empty());
  std::string joined;
  for (auto& [font, piece] : pieces) joined += piece;
  EXPECT_EQ(joined, std::string("a\xE5\x89", 3));

  // Measuring with the European font gives CJK text its real width.
  IFontMetrics& eum = fonts.Metrics(FontLibrary::kEuropeanFont);
  IFontMetrics& cnm = fonts.Metrics(FontLibrary::kChineseFont);
  EXPECT_GT(eum.MeasureWidth("剣士", TextRun{}, 24), 0.f);
  EXPECT_FLOAT_EQ(eum.MeasureWidth("剣士", TextRun{}, 24), cnm.MeasureWidth("剣士", TextRun{}, 24));
}

}  // namespace
}  // namespace engine
