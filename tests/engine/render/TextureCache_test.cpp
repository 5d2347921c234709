/*
 * Drives the texture cache of a null renderer whose file reader is a lambda over an in-memory map,
 * so a test decides which assets exist. Sprites are asked for by name through GetSprite or
 * registered as cells of an atlas through LoadAtlas, and results are checked by pointer, size and
 * log text. The reader counts its calls per path, which is how caching is shown: a second request
 * must leave the count at one. Assets go into the map before the first request for them, because a
 * miss is remembered too.
 */
#include "engine/render/TextureCache.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/Log.h"
#include "engine/render/NullRenderer.h"

namespace engine {
namespace {

// A PNG header is enough for the null renderer to know the size.
std::vector<std::uint8_t> PngOfSize(std::uint32_t w, std::uint32_t h) {
  // Signature, then the length (13) and tag of the IHDR chunk, whose first two fields are the
  // width and height appended below.
  std::vector<std::uint8_t> b = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A,
                                 0,    0,   0,   13,  'I',  'H',  'D',  'R'};
  // PNG stores numbers with the highest byte first: a width of 256 is pushed as 0, 0, 1, 0.
  for (std::uint32_t v : {w, h})
    for (int s = 24; s >= 0; s -= 8) b.push_back(static_cast<std::uint8_t>(v >> s));
  return b;
}

std::vector<std::uint8_t> Bytes(const std::string& s) {
  return {s.begin(), s.end()};
}

class TextureCacheTest : public ::testing::Test {
 protected:
  // The reader uses assets and reads through this, so renderer is declared after both: they exist
  // before it is built and are destroyed after it.
  TextureCacheTest()
      : renderer(1080, 1920,
                 [this](std::string_view path) -> std::optional<std::vector<std::uint8_t>> {
                   // Counted before the look-up, so that failed reads count as well.
                   ++reads[std::string(path)];
                   auto it = assets.find(std::string(path));
                   if (it == assets.end()) return std::nullopt;
                   return it->second;
                 }) {}
  std::map<std::string, std::vector<std::uint8_t>> assets;
  std::map<std::string, int> reads;
  NullRenderer renderer;
};

TEST_F(TextureCacheTest, DecodesOnceAndRemembersMissingImages) {
  assets["Item/RareItem_0"] = PngOfSize(64, 32);
  TextureCache& cache = renderer.Textures();
  const Sprite* a = cache.GetSprite("Item/RareItem_0");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->w, 64);
  EXPECT_EQ(a->h, 32);
  EXPECT_EQ(cache.GetSprite("Item/RareItem_0"), a);
  LogCapture capture;
  EXPECT_EQ(cache.GetSprite("Item/Missing"), nullptr);
  EXPECT_EQ(cache.GetSprite("Item/Missing"), nullptr);
  EXPECT_EQ(reads["Item/RareItem_0"], 1);
  EXPECT_EQ(reads["Item/Missing"], 1);
  EXPECT_EQ(capture.Count("image asset Item/Missing not found"), 1u);
}

TEST_F(TextureCacheTest, AnAtlasSpriteNameFindsTheImageOfItsAtlasFolder) {
  assets["Atlases/Skill/focus"] = PngOfSize(160, 160);
  assets["FX/glow"] = PngOfSize(64, 64);
  LogCapture capture;
  const Sprite* focus = renderer.Textures().GetSprite("Skill/focus");
  ASSERT_NE(focus, nullptr);
  EXPECT_EQ(focus->w, 160);
  EXPECT_EQ(renderer.Textures().GetSprite("Skill/focus"), focus) << "found once, kept";
  // The image is read under the path with the Atlases/ prefix, which the sprite name leaves out.
  EXPECT_EQ(reads["Atlases/Skill/focus"], 1);
  const Sprite* glow = renderer.Textures().GetSprite("FX/glow");
  ASSERT_NE(glow, nullptr) << "a plain asset path of one folder still works";
  EXPECT_EQ(glow->w, 64);
  EXPECT_TRUE(capture.Lines().empty()) << "nothing missing, nothing logged";
  EXPECT_EQ(renderer.Textures().GetSprite("Skill/none"), nullptr);
  EXPECT_TRUE(capture.ContainsFragment("Skill/none"));
}

TEST_F(TextureCacheTest, AtlasRegistersCellsAndReportsBadOnes) {
  assets["Atlases/Common_image"] = PngOfSize(256, 128);
  assets["Atlases/Common"] = Bytes(R"({"image": "Atlases/Common_image", "sprites": {
      "equipment_level_bottom01": [0, 0, 64, 64],
      "equipment_level_bottom02": [64, 0, 64, 64],
      "too_wide": [200, 0, 100, 10],
      "broken": [1, 2]}})");
  LogCapture capture;
  // Bad cells make the call return false, yet the good ones stay registered. too_wide ends at 200
  // + 100 = 300, past the image width of 256, and broken has two numbers where four are needed.
  EXPECT_FALSE(renderer.Textures().LoadAtlas("Atlases/Common"));
  const Sprite* cell = renderer.Textures().GetSprite("Common/equipment_level_bottom02");
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->x, 64);
  EXPECT_EQ(cell->texture, renderer.Textures().GetTexture("Atlases/Common_image"));
  EXPECT_TRUE(capture.ContainsFragment("Atlases/Common: /sprites/too_wide: rect lies outside"));
  EXPECT_TRUE(capture.ContainsFragment("Atlases/Common: /sprites/broken: expected [x, y, w, h]"));
}

TEST_F(TextureCacheTest, AtlasWithoutItsImageFails) {
  assets["Atlases/Lost"] = Bytes(R"({"image": "Atlases/Nowhere", "sprites": {}})");
  assets["Atlases/Junk"] = Bytes("not json");
  LogCapture capture;
  // Three different failures: the named image is absent, the text is not JSON, and the description
  // itself does not exist.
  EXPECT_FALSE(renderer.Textures().LoadAtlas("Atlases/Lost"));
  EXPECT_FALSE(renderer.Textures().LoadAtlas("Atlases/Junk"));
  EXPECT_FALSE(renderer.Textures().LoadAtlas("Atlases/None"));
  EXPECT_TRUE(capture.ContainsFragment("Atlases/Lost: /image"));
  EXPECT_TRUE(capture.ContainsFragment("Atlases/Junk: atlas description is not a JSON object"));
}

}  // namespace
}  // namespace engine
