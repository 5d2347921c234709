/*
 * Packs source folders into bundle files plus a manifest, and checks the result by reading it back
 * from disk. The tests follow the path from asset file to bundle name, dependency list and loaded
 * asset, then look at repeated builds and refused input. A refused build must throw
 * BundleBuildError naming the file. Each test works in an AssetTestTree of its own, so outputs
 * don't mix.
 */
#include "data/assets/BundleBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "AssetTestTree.h"
#include "data/assets/Asset.h"
#include "data/assets/AssetBundle.h"

namespace vornel {
namespace {

using test::AssetTestTree;

bool Has(const std::vector<std::string>& list, const std::string& item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

// Reads the manifest the way any bundle is read: it is a JSON asset inside the bundle file
// AssetBundles. Going through the file checks what was written, not what the builder holds in
// memory.
AssetBundleManifest ReadManifest(const AssetTestTree& tree) {
  AssetBundle bundle("AssetBundles", BundleFile::ReadFile((tree.Out() / "AssetBundles").string()));
  auto asset = std::dynamic_pointer_cast<JsonAsset>(bundle.LoadAsset("AssetBundleManifest"));
  EXPECT_NE(asset, nullptr);
  return AssetBundleManifest::FromJson(asset->Json(), "AssetBundles");
}

TEST(BundleBuilder, OneBundlePerAssetPathWithDependencies) {
  AssetTestTree tree("builder_deps");
  tree.Write("Config/BuffCfg.txt", "Id|Name\n");
  tree.Write("Atlases/Common/btn.svg", "<svg/>");
  tree.Write("Atlases/Common/frame.svg", "<svg/>");
  tree.Write("Effects/Hit.json", R"({"type":"prefab","name":"Hit"})");
  tree.Write("System/UI/StartUI.json",
             R"({"type":"prefab","name":"StartUI","components":[{"class":"Image",
                 "fields":{"sprite":"Common/btn"}}],"children":[{"prefab":"Effects/Hit"}]})");
  // The text equals a real asset path, but the file isn't a prefab or an atlas, so it must not
  // become a dependency.
  tree.Write("Data/Plain.json", R"({"text":"Effects/Hit"})");
  tree.Build();

  auto manifest = ReadManifest(tree);
  // Six source files give five bundles, since the images of one atlas folder share a bundle. A
  // name is the asset path in lower case, with dots for slashes, between "assets.resources." and
  // ".ab"; the list comes out sorted.
  EXPECT_EQ(manifest.GetAllAssetBundles(),
            (std::vector<std::string>{
                "assets.resources.atlases.common.ab", "assets.resources.config.buffcfg.ab",
                "assets.resources.data.plain.ab", "assets.resources.effects.hit.ab",
                "assets.resources.system.ui.startui.ab"}));
  // The sprite Common/btn leads to the bundle of its whole atlas, and the nested prefab to its own
  // bundle.
  EXPECT_EQ(manifest.GetDirectDependencies("assets.resources.system.ui.startui.ab"),
            (std::vector<std::string>{"assets.resources.atlases.common.ab",
                                      "assets.resources.effects.hit.ab"}));
  // Only object trees and atlases name other assets; plain data does not.
  EXPECT_TRUE(manifest.GetDirectDependencies("assets.resources.data.plain.ab").empty());

  AssetBundle atlas(
      "a", BundleFile::ReadFile((tree.Out() / "assets.resources.atlases.common.ab").string()));
  // The atlas itself is an extra entry after its images, under the folder's path.
  EXPECT_EQ(
      atlas.GetAllAssetNames(),
      (std::vector<std::string>{"Atlases/Common/btn", "Atlases/Common/frame", "Atlases/Common"}));
  auto table = std::dynamic_pointer_cast<TextAsset>(
      AssetBundle(
          "c", BundleFile::ReadFile((tree.Out() / "assets.resources.config.buffcfg.ab").string()))
          .LoadAsset("BuffCfg"));
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->Text(), "Id|Name\n");
}

TEST(BundleBuilder, GeneratedFoldersPackWithTheSourceAndMayNotRepeatAnAsset) {
  AssetTestTree tree("builder_extra");
  tree.Write("Effects/Hit.json", R"({"type":"prefab","name":"Hit"})");
  const auto generated = tree.Out().parent_path() / "generated";
  std::filesystem::create_directories(generated / "Audio" / "Hit");
  std::ofstream(generated / "Audio" / "Hit" / "Hit_Miss.wav") << "RIFF";
  // Its name starts with a dot, and the manifest below has no bundle for it.
  std::ofstream(generated / ".synth-hashes.json") << "{}";
  BundleBuilder builder;
  builder.Build(std::vector<std::string>{tree.Src().string(), generated.string()},
                tree.Out().string());
  auto manifest = ReadManifest(tree);
  EXPECT_EQ(manifest.GetAllAssetBundles(),
            (std::vector<std::string>{"assets.resources.audio.hit.hit_miss.ab",
                                      "assets.resources.effects.hit.ab"}));
  // Puts the same asset path into the second folder. The builder must refuse it, since neither
  // file has a claim to win over the other.
  std::filesystem::create_directories(generated / "Effects");
  std::ofstream(generated / "Effects" / "Hit.json") << R"({"type":"prefab","name":"Hit"})";
  try {
    builder.Build(std::vector<std::string>{tree.Src().string(), generated.string()},
                  tree.Out().string());
    ADD_FAILURE() << "an asset in two source folders must be refused";
  } catch (const BundleBuildError& e) {
    EXPECT_NE(std::string(e.what()).find("Effects/Hit"), std::string::npos) << e.what();
  }
}

TEST(BundleBuilder, RewritesOnlyChangesAndRemovesVanishedBundles) {
  AssetTestTree tree("builder_incr");
  tree.Write("Config/A.txt", "1");
  tree.Write("Config/B.txt", "2");
  auto first = tree.Build();
  EXPECT_EQ(first.written.size(), 3u);  // two bundles and the manifest

  // Nothing changed in between, so not even the manifest is rewritten.
  auto second = tree.Build();
  EXPECT_TRUE(second.written.empty());

  tree.Write("Config/A.txt", "changed");
  std::filesystem::remove(tree.Src() / "Config/B.txt");
  // A file in the output folder that the builder did not make; cleaning up vanished bundles must
  // leave it alone.
  std::ofstream(tree.Out() / "notes.txt") << "not ours";
  auto third = tree.Build();
  EXPECT_TRUE(Has(third.written, "assets.resources.config.a.ab"));
  // The manifest is rewritten too, because bundle b is no longer listed in it.
  EXPECT_TRUE(Has(third.written, "AssetBundles"));
  EXPECT_EQ(third.removed, std::vector<std::string>{"assets.resources.config.b.ab"});
  EXPECT_FALSE(std::filesystem::exists(tree.Out() / "assets.resources.config.b.ab"));
  EXPECT_TRUE(std::filesystem::exists(tree.Out() / "notes.txt"));
  EXPECT_FALSE(ReadManifest(tree).Contains("assets.resources.config.b.ab"));
}

TEST(BundleBuilder, BadAssetsNameTheFileAndLeaveTheOutputAlone) {
  struct Case {
    std::string name;
    std::map<std::string, std::string> files;
    std::string message;
  };
  // Config/A.txt and Config/a.txt are different assets but give the same lower-case bundle name;
  // the case needs a file system that keeps both files. In the deep case, bytes 0 to 255 open 256
  // levels, so the bracket at byte 256 is the first one too many.
  const Case cases[] = {
      {"broken json",
       {{"System/UI/StartUI.json", "{\"type\": "}},
       "System/UI/StartUI.json: invalid JSON"},
      {"same asset path twice",
       {{"Audio/Hit.wav", "a"}, {"Audio/Hit.ogg", "b"}},
       "Audio/Hit.wav: asset path Audio/Hit also comes from Audio/Hit.ogg"},
      {"names differing in case",
       {{"Config/A.txt", "a"}, {"Config/a.txt", "b"}},
       "Config/a.txt: bundle name"},
      {"prefab cycle",
       {{"P/A.json", R"({"type":"prefab","children":[{"prefab":"P/B"}]})"},
        {"P/B.json", R"({"type":"prefab","children":[{"prefab":"P/A"}]})"}},
       "dependency cycle P/A -> P/B -> P/A"},
      {"atlas subfolder",
       {{"Atlases/Common/deep/x.svg", "<svg/>"}},
       "Atlases/Common/deep/x.svg: atlas"},
      {"100,000 deep",
       {{"System/UI/Deep.json", std::string(100000, '[') + std::string(100000, ']')}},
       "System/UI/Deep.json: JSON nested deeper than 256 levels (at byte 256)"},
  };
  for (const auto& c : cases) {
    // Every case uses the same tag and so the same folder; the constructor empties it, and no case
    // sees files of the one before.
    AssetTestTree tree("builder_bad");
    for (const auto& [path, content] : c.files) tree.Write(path, content);
    try {
      tree.Build();
      ADD_FAILURE() << c.name << ": accepted";
    } catch (const BundleBuildError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
          << c.name << ": " << e.what();
    }
    // The output folder started without a manifest, so finding one would mean that a refused build
    // had still been published.
    EXPECT_FALSE(std::filesystem::exists(tree.Out() / "AssetBundles")) << c.name;
  }
}

TEST(BundleBuilder, ADeepJsonAssetInABundleIsRefusedWhenLoaded) {
  // A bundle made by another tool: the game's loader checks the depth itself.
  const std::string deep = std::string(100000, '{') + std::string(100000, '}');
  try {
    Asset::Create("Deep", "System/UI/Deep", "json", deep);
    ADD_FAILURE() << "accepted";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("System/UI/Deep.json: JSON nested deeper than 256"),
              std::string::npos)
        << e.what();
  }
}

TEST(BundleBuilder, TreeValidatorErrorsArePrefixedWithTheFile) {
  AssetTestTree tree("builder_validator");
  tree.Write("System/UI/StartUI.json", R"({"type":"prefab","name":"StartUI"})");
  BundleBuilder builder;
  // The validator gets the asset path without its extension and may throw a plain runtime_error.
  // The builder turns that into a BundleBuildError and puts the file name in front, which is why
  // the path appears twice in the expected text.
  builder.SetTreeValidator([](const std::string& path, const nlohmann::ordered_json&,
                              const std::function<bool(const std::string&)>&) {
    throw std::runtime_error(path + ": /components/0/class: unknown component Nope");
  });
  try {
    tree.Build(builder);
    FAIL();
  } catch (const BundleBuildError& e) {
    EXPECT_STREQ(e.what(),
                 "System/UI/StartUI.json: System/UI/StartUI: /components/0/class: unknown "
                 "component Nope");
  }
}

}  // namespace
}  // namespace vornel
