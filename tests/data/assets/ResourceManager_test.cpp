/*
 * Exercises bundle loading against small asset trees that are built into bundles on disk:
 * reference counts, shared dependencies, synchronous and asynchronous loads, and release.
 * Asynchronous requests advance only when a test calls Update, so the tests can stop between two
 * stages and look at what is pending. A reference count stands for holders, meaning a direct load
 * or a loaded dependent, and not for the number of load calls. Most checks therefore load, compare
 * counts, release, and then expect the bundle to be gone.
 */
#include "data/assets/ResourceManager.h"

#include <gtest/gtest.h>

#include "AssetTestTree.h"
#include "engine/Log.h"

namespace vornel {
namespace {

using test::AssetTestTree;

// Bundle names as the naming rule gives them, so UI/A is assets.resources.ui.a.ab. They are used
// where a test needs the name of the bundle itself and not the asset path.
const std::string kA = "assets.resources.ui.a.ab";
const std::string kB = "assets.resources.ui.b.ab";
const std::string kC = "assets.resources.lib.c.ab";

// UI/A and UI/B both name Lib/C, so both depend on its bundle.
class ResourceManagerTest : public ::testing::Test {
 protected:
  ResourceManagerTest() : tree("resources") {
    tree.Write("Lib/C.txt", "shared");
    tree.Write("UI/A.json", R"({"type":"prefab","name":"A","fields":{"table":"Lib/C"}})");
    tree.Write("UI/B.json", R"({"type":"prefab","name":"B","fields":{"table":"Lib/C"}})");
    tree.Write("Config/BuffCfg.txt", "Id|Class\n1|FireBuff\n");
    // The build comes after the writes because it packs what is in the tree at that moment. The
    // fixture only borrows the manager and does not own it.
    rm = &tree.BuildAndLoad();
  }

  // No value means the bundle is not loaded, which is how the tests recognise an unload. An asset
  // path works as well as a bundle name, as in Count("Config/BuffCfg").
  std::optional<int> Count(const std::string& bundle) { return rm->GetReferencedCount(bundle); }

  AssetTestTree tree;
  ResourceManager* rm = nullptr;
};

TEST_F(ResourceManagerTest, InitialisationReadsTheManifest) {
  // The manifest's own bundle is missing from the list of names, yet it is loaded and holds one
  // reference from initialisation on.
  EXPECT_EQ(rm->GetAllBundleNames(),
            (std::vector<std::string>{"assets.resources.config.buffcfg.ab", kC, kA, kB}));
  EXPECT_EQ(Count("AssetBundles"), 1);
}

TEST_F(ResourceManagerTest, TypedSyncLoadByAssetPath) {
  auto table =
      std::dynamic_pointer_cast<TextAsset>(ResourceManager::LoadPrefabSync("Config/BuffCfg"));
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->Name(), "BuffCfg");
  EXPECT_EQ(table->Text(), "Id|Class\n1|FireBuff\n");
  auto json = rm->LoadAssetSync<JsonAsset>(kA, "A");
  ASSERT_NE(json, nullptr);
  EXPECT_EQ(json->Kind(), "prefab");
  EXPECT_EQ(rm->LoadAssetSync<JsonAsset>(kC, "C"), nullptr);  // a table is not JSON
  // Two different misses give the same null: here there is no such bundle, and in the next line
  // the bundle exists but holds no asset called Other.
  EXPECT_EQ(ResourceManager::LoadPrefabSync("Config/Missing"), nullptr);
  EXPECT_EQ(ResourceManager::LoadPrefabSync("Config/BuffCfg", "Other"), nullptr);
}

// A repeated load of a bundle that is already held adds no reference, neither to A nor to its
// dependency C. If it did, the single release below would leave both at 1 instead of unloading
// them.
TEST_F(ResourceManagerTest, LoadingTwiceKeepsOneReferenceAndOneReleaseUnloads) {
  ASSERT_NE(rm->LoadAssetBundleSync("UI/A"), nullptr);
  ASSERT_NE(rm->LoadAssetBundleSync("UI/A"), nullptr);
  EXPECT_EQ(Count(kA), 1);
  EXPECT_EQ(Count(kC), 1);
  ResourceManager::UnloadAssetBundle("UI/A", false);
  EXPECT_EQ(Count(kA), std::nullopt);
  EXPECT_EQ(Count(kC), std::nullopt);
}

TEST_F(ResourceManagerTest, SharedDependencyStaysWhileAnyDependentIsLoaded) {
  rm->LoadAssetBundleSync("UI/A");
  rm->LoadAssetBundleSync("UI/B");
  // One reference for A and one for B. Each release takes back only its own, so C goes from 2 to 1
  // and is unloaded with the last dependent.
  EXPECT_EQ(Count(kC), 2);
  ResourceManager::UnloadAssetBundle("UI/A", false);
  EXPECT_EQ(Count(kC), 1);
  EXPECT_NE(rm->GetLoadedAssetBundle(kB), nullptr);
  ResourceManager::UnloadAssetBundle("UI/B", false);
  EXPECT_EQ(Count(kC), std::nullopt);
}

TEST_F(ResourceManagerTest, ReleasingAStillReferencedBundleKeepsItsDependencies) {
  // C is loaded by itself and then as A's dependency: a release of C alone must not strip A.
  rm->LoadAssetBundleSync("Lib/C");
  rm->LoadAssetBundleSync("UI/A");
  EXPECT_EQ(Count(kC), 2);
  ResourceManager::UnloadAssetBundle("Lib/C", false);
  EXPECT_EQ(Count(kC), 1);
  EXPECT_NE(rm->GetLoadedAssetBundle(kA), nullptr);
}

// The flag decides the fate of assets already handed out. With true the asset is marked destroyed
// although the test still holds a pointer to it; with false only the bundle goes, and the asset's
// text stays readable.
TEST_F(ResourceManagerTest, ThoroughReleaseDestroysLoadedAssets) {
  auto kept = ResourceManager::LoadPrefabSync("Config/BuffCfg");
  auto other = ResourceManager::LoadPrefabSync("Lib/C");
  ResourceManager::UnloadAssetBundle("Config/BuffCfg", true);
  ResourceManager::UnloadAssetBundle("Lib/C", false);
  EXPECT_TRUE(kept->IsDestroyed());
  EXPECT_FALSE(other->IsDestroyed());
  EXPECT_EQ(std::dynamic_pointer_cast<TextAsset>(other)->Text(), "shared");
}

TEST_F(ResourceManagerTest, TwoAsyncRequestsAreBothServedAfterTheDependencies) {
  std::vector<std::string> log;
  // Each callback also notes whether C is loaded at the moment of delivery, so the log shows that
  // A is held back until its dependency is there.
  auto record = [&](const char* who) {
    return [&log, this, who](AssetBundle* b) {
      log.push_back(std::string(who) + (b ? " got A" : " got null") +
                    (rm->GetLoadedAssetBundle(kC) ? ", C loaded" : ", C missing"));
    };
  };
  rm->LoadAssetBundleAsync("UI/A", record("first"));
  rm->LoadAssetBundleAsync("UI/A", record("second"));
  EXPECT_TRUE(rm->IsLoadPending(kA));
  rm->Update();  // A arrives, C is requested
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(rm->IsLoadPending(kC));
  rm->Update();  // C arrives, then A is delivered
  EXPECT_EQ(log, (std::vector<std::string>{"first got A, C loaded", "second got A, C loaded"}));
  EXPECT_FALSE(rm->IsLoadPending(kA));
  // Both requests shared one load, so two callbacks still make one holder of A, and A in turn one
  // holder of C.
  EXPECT_EQ(Count(kA), 1);
  EXPECT_EQ(Count(kC), 1);

  // Already loaded: served at once.
  bool atOnce = false;
  rm->LoadAssetBundleAsync("UI/A", [&](AssetBundle* b) { atOnce = b != nullptr; });
  EXPECT_TRUE(atOnce);
}

// B needs C while C is already on its way for A. B must wait for that same load and still add its
// own reference; if only the bundle that asked first were counted, C would end at 1 and releasing
// A would take it away from B.
TEST_F(ResourceManagerTest, DependencyStillLoadingForAnotherBundleIsWaitedForAndCounted) {
  int served = 0;
  auto check = [&](AssetBundle* b) {
    EXPECT_NE(b, nullptr);
    EXPECT_NE(rm->GetLoadedAssetBundle(kC), nullptr);
    ++served;
  };
  rm->LoadAssetBundleAsync("UI/A", check);
  rm->LoadAssetBundleAsync("UI/B", check);
  rm->Update();
  rm->Update();
  EXPECT_EQ(served, 2);
  EXPECT_EQ(Count(kC), 2);
  ResourceManager::UnloadAssetBundle("UI/A", false);
  EXPECT_NE(rm->GetLoadedAssetBundle(kB), nullptr);
}

TEST_F(ResourceManagerTest, SyncLoadOvertakingAnAsyncLoadIsLoggedAndServesEveryCallback) {
  engine::LogCapture capture;
  int served = 0;
  ResourceManager::LoadPrefabAsync("Config/BuffCfg", [&](std::shared_ptr<Asset> a) {
    EXPECT_NE(a, nullptr);
    ++served;
  });
  ResourceManager::LoadPrefabAsync("Config/BuffCfg", [&](std::shared_ptr<Asset> a) {
    EXPECT_NE(a, nullptr);
    ++served;
  });
  // The synchronous load returns the asset at once while both requests are still open. The next
  // Update then finds the bundle present, logs that the asynchronous load was overtaken, and
  // serves both callbacks from it.
  ASSERT_NE(ResourceManager::LoadPrefabSync("Config/BuffCfg"), nullptr);
  rm->Update();
  EXPECT_TRUE(capture.Contains(
      "异步加载被同步加载打断,直接获取读取同步加载的资源 assets.resources.config.buffcfg.ab"));
  EXPECT_EQ(served, 2);
  // The finished request no longer pins the bundle.
  EXPECT_FALSE(rm->IsLoadPending("Config/BuffCfg"));
  // Two asynchronous requests and one synchronous load are still one direct holder, so a single
  // release is enough to unload the bundle.
  EXPECT_EQ(Count("Config/BuffCfg"), 1);
  ResourceManager::UnloadAssetBundle("Config/BuffCfg", false);
  EXPECT_EQ(Count("Config/BuffCfg"), std::nullopt);
}

// A's dependency C is still on its way when a synchronous load cuts in. Whatever was loaded
// synchronously, every holder keeps exactly one reference: releasing the holders unloads all.
TEST_F(ResourceManagerTest, SyncLoadDuringAnAsyncDependencyLoadCountsEachHolderOnce) {
  // With UI/A loaded synchronously, A is the only holder of C, so the count is 1. With Lib/C
  // loaded synchronously, C has its direct holder besides A, which makes 2 and calls for two
  // releases.
  struct Case {
    const char* syncPath;
    int countOfCAfterBoth;
    std::vector<const char*> releases;
  };
  const std::vector<Case> cases = {
      {"UI/A", 1, {"UI/A"}},
      {"Lib/C", 2, {"UI/A", "Lib/C"}},
  };
  for (const auto& c : cases) {
    // Each row starts with nothing but the manifest loaded, so a reference left by the row before
    // cannot hide a wrong count.
    ResourceManager::UnloadAllAssetBundles(true);
    bool served = false;
    rm->LoadAssetBundleAsync("UI/A", [&](AssetBundle* b) { served = b != nullptr; });
    rm->Update();  // A registered, C requested
    ASSERT_TRUE(rm->IsLoadPending(kC)) << c.syncPath;
    ASSERT_NE(rm->LoadAssetBundleSync(c.syncPath), nullptr) << c.syncPath;
    rm->Update();  // C's request finds C loaded already
    EXPECT_TRUE(served) << c.syncPath;
    EXPECT_EQ(Count(kA), 1) << c.syncPath;
    EXPECT_EQ(Count(kC), c.countOfCAfterBoth) << c.syncPath;
    for (const char* path : c.releases) ResourceManager::UnloadAssetBundle(path, false);
    EXPECT_EQ(Count(kA), std::nullopt) << c.syncPath;
    EXPECT_EQ(Count(kC), std::nullopt) << c.syncPath;
  }
}

TEST_F(ResourceManagerTest, MissingBundlesGiveNullSyncAndAsync) {
  EXPECT_EQ(rm->LoadAssetBundleSync("UI/Nope"), nullptr);
  // Counts the callbacks that received null. A failed load must still answer each waiting request
  // and then clear the pending entry, or callers would wait forever.
  int nulls = 0;
  rm->LoadAssetBundleAsync("UI/Nope", [&](AssetBundle* b) { nulls += b == nullptr; });
  rm->LoadAssetBundleAsync("UI/Nope", [&](AssetBundle* b) { nulls += b == nullptr; });
  rm->Update();
  EXPECT_EQ(nulls, 2);
  EXPECT_FALSE(rm->IsLoadPending("UI/Nope"));
}

// Without force, bundles in use stay loaded and are logged with their reference count. With force
// they are unloaded whatever their count and logged as unloaded. The manifest's bundle survives
// both, since later loads look up their dependencies in it. Each half has its own capture, so the
// log lines of one cannot satisfy the checks of the other.
TEST_F(ResourceManagerTest, ReleaseAllLogsKeptAndUnloadedBundles) {
  rm->LoadAssetBundleSync("UI/A");
  {
    engine::LogCapture capture;
    ResourceManager::UnloadAllAssetBundles(false);
    EXPECT_TRUE(capture.Contains(kA + "引用数1"));
    EXPECT_TRUE(capture.Contains(kC + "引用数1"));
    EXPECT_FALSE(capture.ContainsFragment("AssetBundles"));
    EXPECT_EQ(Count(kA), 1);
  }
  {
    engine::LogCapture capture;
    ResourceManager::UnloadAllAssetBundles(true);
    EXPECT_TRUE(capture.Contains("卸载了" + kA));
    EXPECT_TRUE(capture.Contains("卸载了" + kC));
    EXPECT_EQ(Count(kA), std::nullopt);
    EXPECT_EQ(Count("AssetBundles"), 1);
  }
}

TEST(ResourceManagerNoManifest, LoadsWithoutDependenciesAndSaysWhy) {
  AssetTestTree tree("no_manifest");
  tree.Write("UI/A.json", R"({"type":"prefab","fields":{"t":"Lib/C"}})");
  tree.Write("Lib/C.txt", "x");
  tree.Build();
  // The manifest is deleted after the build and before the new manager initialises. A still loads,
  // but its dependencies cannot be looked up, so C stays unloaded although its bundle is on disk.
  std::filesystem::remove(tree.Out() / "AssetBundles");
  ResConst::SetDataPath(tree.Out().string());
  ResourceManager::ResetInstance();
  engine::LogCapture capture;
  auto& rm = ResourceManager::Instance();
  rm.Initialize();
  EXPECT_NE(rm.LoadAssetBundleSync("UI/A"), nullptr);
  EXPECT_TRUE(capture.Contains(
      "Please initialize AssetBundleManifest by calling AssetBundleManager.Initialize()"));
  EXPECT_EQ(rm.GetReferencedCount(kC), std::nullopt);
}

TEST(ResourceManagerNames, EmptyNameIsAnError) {
  ResourceManager::ResetInstance();
  engine::LogCapture capture;
  EXPECT_EQ(ResourceManager::Instance().GetLoadedAssetBundle(""), nullptr);
  EXPECT_TRUE(capture.Contains("ab name error"));
  // Leaves no uninitialised manager behind for the tests that follow.
  ResourceManager::ResetInstance();
}

}  // namespace
}  // namespace vornel

namespace vornel {
namespace {

// Top names Mid, Mid names Base: sync and async loads count the same, and one release of Top
// unloads the whole chain.
TEST(ResourceManagerChain, SyncAndAsyncCountTheSameAndReleaseTheWholeChain) {
  for (bool async : {false, true}) {
    test::AssetTestTree tree(async ? "chain_async" : "chain_sync");
    tree.Write("P/Base.txt", "b");
    tree.Write("P/Mid.json", R"({"type": "prefab", "fields": {"t": "P/Base"}})");
    tree.Write("P/Top.json", R"({"type": "prefab", "children": [{"prefab": "P/Mid"}]})");
    ResourceManager& rm = tree.BuildAndLoad();
    if (async) {
      bool served = false;
      rm.LoadAssetBundleAsync("P/Top", [&](AssetBundle* b) { served = b != nullptr; });
      // A chain needs several updates, one stage after another. The limit of five turns a lost
      // callback into a failed assertion instead of an endless loop.
      for (int i = 0; i < 5 && !served; ++i) rm.Update();
      ASSERT_TRUE(served);
    } else {
      ASSERT_NE(rm.LoadAssetBundleSync("P/Top"), nullptr);
    }
    EXPECT_EQ(rm.GetReferencedCount("P/Top"), 1) << async;
    EXPECT_EQ(rm.GetReferencedCount("P/Mid"), 1) << async;
    // Top holds the whole chain, Mid and Base, and Mid holds Base again, hence 1, 1 and 2.
    // Releasing Top must give back its own hold on Base as well as the one Mid had, or Base would
    // stay loaded at 1.
    EXPECT_EQ(rm.GetReferencedCount("P/Base"), 2) << async;  // for Top and for Mid
    ResourceManager::UnloadAssetBundle("P/Top", false);
    for (const char* path : {"P/Top", "P/Mid", "P/Base"}) {
      EXPECT_EQ(rm.GetReferencedCount(path), std::nullopt) << path << " async=" << async;
    }
  }
}

}  // namespace
}  // namespace vornel
