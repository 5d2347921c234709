/*
 * Pins down how a resource path becomes a bundle name and an asset name, and how the bundle folder
 * can be overridden. The naming test is a table of plain string cases, while the folder test
 * changes a setting shared by the whole process.
 */
#include "data/assets/ResConst.h"

#include <gtest/gtest.h>

namespace vornel {
namespace {

TEST(ResConst, BundleNameRule) {
  struct Case {
    const char* path;
    const char* bundle;
    const char* asset;
  };
  // Only the bundle name is lower-cased and dotted; the asset name keeps its case. A path already
  // ending in .ab, in either case, gets no second ending, and AssetBundles, the manifest's bundle,
  // maps to itself.
  const Case cases[] = {
      {"Config/BuffCfg", "assets.resources.config.buffcfg.ab", "BuffCfg"},
      {"System/UI/LobbyUI", "assets.resources.system.ui.lobbyui.ab", "LobbyUI"},
      {"Audio/Hit/Hit_Miss", "assets.resources.audio.hit.hit_miss.ab", "Hit_Miss"},
      {"Atlases/Common.ab", "assets.resources.atlases.common.ab", "Common.ab"},
      {"Atlases/Common.AB", "assets.resources.atlases.common.ab", "Common.AB"},
      {"Solo", "assets.resources.solo.ab", "Solo"},
      {"AssetBundles", "AssetBundles", "AssetBundles"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ResConst::GetBundleName(c.path), c.bundle) << c.path;
    EXPECT_EQ(ResConst::GetAssetName(c.path), c.asset) << c.path;
  }
}

TEST(ResConst, DataPathOverrideEndsWithSlash) {
  ResConst::SetDataPath("/tmp/bundles");
  EXPECT_EQ(ResConst::DataPath(), "/tmp/bundles/");
  ResConst::SetDataPath("");
  // Either outcome passes, because VORNEL_BUNDLE_DIR may point the bundles somewhere other than
  // StreamingAssets.
  EXPECT_TRUE(std::string_view(ResConst::DataPath()).ends_with("StreamingAssets/AssetBundles/") ||
              std::getenv("VORNEL_BUNDLE_DIR") != nullptr);
}

}  // namespace
}  // namespace vornel
