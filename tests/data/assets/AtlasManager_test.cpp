/*
 * Covers looking up sprites by "atlas/name" and reading raw asset bytes through the provider.
 * AtlasManager finds the atlas in the bundles and has its image decoded by a texture cache, which
 * comes either from SetTextureCache or from the renderer of the current window. Sprites belong to
 * that cache, so much of the code here is about which cache is in use and how long it lives.
 */
#include "data/assets/AtlasManager.h"

#include <gtest/gtest.h>

#include <optional>

#include "AssetTestTree.h"
#include "data/assets/BundleAssetProvider.h"
#include "engine/Log.h"
#include "engine/app/App.h"
#include "engine/assets/IAssetProvider.h"
#include "engine/platform/NullWindowBackend.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/TextureCache.h"

namespace vornel {
namespace {

using test::AssetTestTree;

class AtlasManagerTest : public ::testing::Test {
 protected:
  // The renderer's reader asks for the asset provider at each call, so the renderer can be built
  // before the bundles are loaded.
  AtlasManagerTest()
      : tree("atlas"), renderer(1080, 1920, [](std::string_view path) {
          return engine::GetAssetProvider()->ReadBytes(path);
        }) {
    tree.Write("Atlases/Common/btn.svg", "<svg/>");
    tree.Write("Atlases/Common/frame.svg", "<svg/>");
    // Sprite "off" is wrong on purpose: it starts at 60 and is 10 wide, so it ends at 70, outside
    // the 64x64 image.
    tree.Write("Atlases/Sheet.json", R"({"type": "atlas", "image": "Atlases/Sheet_img",
        "sprites": {"a": [0, 0, 32, 32], "off": [60, 60, 10, 10]}})");
    tree.Write("Atlases/Sheet_img.svg", "<svg/>");
    tree.BuildAndLoad();
    AtlasManager::SetTextureCache(&renderer.Textures());
  }
  // Runs before the renderer member is destroyed, so AtlasManager lets go of the texture cache
  // while that cache still exists.
  ~AtlasManagerTest() override { AtlasManager::ResetInstance(); }

  AssetTestTree tree;
  engine::NullRenderer renderer;
};

TEST_F(AtlasManagerTest, FolderAndSheetAtlasesGiveSpritesByName) {
  const engine::Sprite* btn = AtlasManager::GetSprite("Common/btn");
  ASSERT_NE(btn, nullptr);
  EXPECT_EQ(btn->w, 64);
  // Anything after the second slash is ignored. The next check rules out that both lookups were
  // equal merely because both gave null.
  EXPECT_EQ(AtlasManager::GetSprite("Common/frame/extra"), AtlasManager::GetSprite("Common/frame"));
  EXPECT_NE(AtlasManager::GetSprite("Common/frame"), nullptr);
  EXPECT_EQ(AtlasManager::GetSprite("Common/nope"), nullptr);
  const engine::Sprite* a = AtlasManager::GetSprite("Sheet/a");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->w, 32);
}

TEST_F(AtlasManagerTest, BadOrMissingAtlasesGiveNullAndSayWhere) {
  engine::LogCapture capture;
  EXPECT_EQ(AtlasManager::GetSprite("Sheet/off"), nullptr);
  EXPECT_TRUE(capture.Contains(
      "Atlases/Sheet: /sprites/off: expected [x, y, w, h] inside the 64x64 image"));
  EXPECT_NE(AtlasManager::GetSprite("Sheet/a"), nullptr);  // the good sprite stays

  EXPECT_EQ(AtlasManager::GetSprite("Missing/x"), nullptr);
  EXPECT_EQ(AtlasManager::GetSprite("Missing/y"), nullptr);
  // Two lookups in the missing atlas log one line, so the failure is remembered and not reported
  // for every sprite.
  EXPECT_EQ(capture.Count("Atlases/Missing: atlas not found"), 1u);
  EXPECT_EQ(AtlasManager::GetSprite("NoSlash"), nullptr);
}

TEST_F(AtlasManagerTest, ProviderReadsAssetsWithOrWithoutExtension) {
  auto& provider = *engine::GetAssetProvider();
  const std::vector<std::uint8_t> svg{'<', 's', 'v', 'g', '/', '>'};
  EXPECT_EQ(provider.ReadBytes("Atlases/Common/btn.svg"), svg);
  EXPECT_EQ(provider.ReadBytes("Atlases/Common/btn"), svg);
  EXPECT_EQ(provider.ReadBytes("Atlases/Sheet_img.svg"), svg);
  // A missing asset gives nullopt, which callers can tell apart from an asset that is empty.
  EXPECT_EQ(provider.ReadBytes("Atlases/Common/none.svg"), std::nullopt);
  EXPECT_EQ(provider.ReadBytes("Nothing/Here"), std::nullopt);
  // A read loads and releases what it needed; it leaves nothing loaded behind.
  EXPECT_EQ(ResourceManager::Instance().GetReferencedCount("Atlases/Sheet_img"), std::nullopt);
  // ...and a bundle someone holds keeps its one reference.
  auto& rm = ResourceManager::Instance();
  // Takes a reference of its own; the read below has to add and drop its own, leaving the count at
  // 1.
  ASSERT_NE(rm.LoadAssetBundleSync("Atlases/Sheet_img"), nullptr);
  EXPECT_EQ(provider.ReadBytes("Atlases/Sheet_img.svg"), svg);
  EXPECT_EQ(rm.GetReferencedCount("Atlases/Sheet_img"), 1);
}

}  // namespace
}  // namespace vornel

namespace vornel {
namespace {

TEST(AtlasManagerWindow, WithoutACacheTheWindowRenderersIsUsed) {
  test::AssetTestTree tree("atlas_window");
  tree.Write("Atlases/Common/btn.svg", "<svg/>");
  tree.BuildAndLoad();
  AtlasManager::ResetInstance();
  // Headless with no window: nothing to decode into, and nothing remembered of the attempt.
  EXPECT_EQ(AtlasManager::GetSprite("Common/btn"), nullptr);
  {
    // Declared before the app, which holds a pointer to it, so the app is destroyed first.
    engine::NullWindowBackend window;
    engine::App app(&window);
    const engine::Sprite* btn = AtlasManager::GetSprite("Common/btn");
    ASSERT_NE(btn, nullptr);
    // The same pointer from the window's own cache proves that the sprite was made there and not
    // copied or kept elsewhere.
    EXPECT_EQ(window.Renderer().Textures().GetSprite("Atlases/Common/btn"), btn);
  }
  AtlasManager::ResetInstance();
}

TEST(AtlasManagerWindow, AWindowAfterAnotherGetsSpritesOfItsOwnEvenWhereTheOldOneStood) {
  test::AssetTestTree tree("atlas_windows");
  tree.Write("Atlases/Common/btn.svg", "<svg/>");
  tree.BuildAndLoad();
  AtlasManager::ResetInstance();
  // The optional keeps its window in one fixed place, so both rounds put a window at the same
  // address. A manager that told caches apart by address alone would hand out sprites of the
  // destroyed one.
  std::optional<engine::NullWindowBackend> window;
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    window.emplace();  // the second where the first stood
    engine::App app(&*window);
    const engine::Sprite* btn = AtlasManager::GetSprite("Common/btn");
    ASSERT_NE(btn, nullptr);
    EXPECT_EQ(window->Renderer().Textures().GetSprite("Atlases/Common/btn"), btn);
  }
  window.reset();
  // With the window gone, nothing of its cache is handed out.
  EXPECT_EQ(AtlasManager::GetSprite("Common/btn"), nullptr);
  AtlasManager::ResetInstance();
}

}  // namespace
}  // namespace vornel
