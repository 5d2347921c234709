#include "data/assets/PrefabPreloader.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "AssetTestTree.h"
#include "engine/Log.h"
#include "engine/render/AssetBytes.h"
#include "engine/render/NullRenderer.h"

namespace vornel {
namespace {

using test::AssetTestTree;

// A screen whose images sit on the root, in a hidden child and in a nested prefab; every image
// read from the bundles is counted by path.
class PrefabPreloaderTest : public ::testing::Test {
 protected:
  PrefabPreloaderTest() : tree("preload") {
    tree.Write("UI/Pics/a.png", "a");  // the null renderer makes a 64x64 texture of any bytes
    tree.Write("UI/Pics/b.png", "b");
    tree.Write("UI/Pics/c.png", "c");
    tree.Write("UI/Widgets/Marker.json", R"({"type": "prefab", "name": "Marker",
        "components": [{"class": "Image", "fields": {"sprite": "UI/Pics/b"}}]})");
    tree.Write("UI/Screens/Panel.json", R"({"type": "prefab", "name": "Panel",
        "components": [{"class": "Image", "fields": {"sprite": "UI/Pics/a"}}],
        "children": [{"name": "Hidden", "active": false, "children": [
          {"prefab": "UI/Widgets/Marker", "name": "Next"},
          {"name": "Again", "components": [{"class": "Image", "fields": {"sprite": "UI/Pics/a"}}]}
        ]}]})");
    tree.Write("UI/Screens/Broken.json", R"({"type": "prefab", "name": "Broken",
        "components": [{"class": "Image", "fields": {"sprite": "UI/Pics/gone"}},
                       {"class": "Image", "fields": {"sprite": "UI/Pics/c"}}]})");
    tree.BuildAndLoad();
    renderer.Textures().SetReader([this](std::string_view path) {
      ++reads[std::string(path)];
      return engine::ReadAssetBytes(path);
    });
  }

  AssetTestTree tree;
  engine::NullRenderer renderer;
  std::map<std::string, int> reads;
};

TEST_F(PrefabPreloaderTest, EveryImageOfTheTreeIsReadOnceAheadAndNotAgainWhenFirstDrawn) {
  engine::TextureCache& cache = renderer.Textures();
  EXPECT_EQ(PrefabPreloader::Preload("UI/Screens/Panel", cache), 2);
  EXPECT_EQ(reads, (std::map<std::string, int>{{"UI/Pics/a", 1}, {"UI/Pics/b", 1}}));
  EXPECT_EQ(cache.TextureCount(), 2u);

  // What an image asks of the cache on its first draw.
  EXPECT_NE(cache.GetSprite("UI/Pics/a"), nullptr);
  EXPECT_NE(cache.GetSprite("UI/Pics/b"), nullptr);
  EXPECT_EQ(reads.size(), 2u);
  EXPECT_EQ(reads["UI/Pics/a"] + reads["UI/Pics/b"], 2);
  // An image the screen does not name is still read when first drawn.
  EXPECT_NE(cache.GetSprite("UI/Pics/c"), nullptr);
  EXPECT_EQ(reads["UI/Pics/c"], 1);
}

TEST_F(PrefabPreloaderTest, AMissingImageOrPrefabIsLoggedAndTheRestLoaded) {
  engine::LogCapture capture;
  engine::TextureCache& cache = renderer.Textures();
  EXPECT_EQ(PrefabPreloader::Preload("UI/Screens/Broken", cache), 2);
  EXPECT_TRUE(capture.Contains("image asset UI/Pics/gone not found"));
  EXPECT_EQ(reads["UI/Pics/c"], 1);
  EXPECT_NE(cache.GetSprite("UI/Pics/c"), nullptr);
  EXPECT_EQ(reads["UI/Pics/c"], 1);

  EXPECT_EQ(PrefabPreloader::Preload("UI/Screens/None", cache), 0);
  EXPECT_TRUE(capture.Contains("UI/Screens/None: prefab not found; its images are not loaded ahead"));
}

}  // namespace
}  // namespace vornel
