/*
 * Exercises making game objects from packed prefabs, both at once and through a callback in a
 * later frame. The fixture packs a small source tree, points ResourceManager at the result and
 * keeps it for the tests. Each test then asks for an asset path and looks at the object, the
 * reference count or the log that comes back.
 */
#include <gtest/gtest.h>

#include "AssetTestTree.h"
#include "engine/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/SceneManager.h"

namespace vornel {
namespace {

using test::AssetTestTree;

class AllocObjectTest : public ::testing::Test {
 protected:
  // Effects/Broken names an unknown component, yet the build takes it because no tree validator is
  // set; the error shows up only when the prefab is instantiated.
  AllocObjectTest() : tree("alloc") {
    tree.Write("Effects/Spark.json", R"({"type": "prefab", "name": "Spark"})");
    tree.Write("Effects/Hit.json", R"({"type": "prefab", "name": "Hit",
        "children": [{"prefab": "Effects/Spark", "name": "Spark1"}]})");
    tree.Write("Effects/Broken.json", R"({"type": "prefab",
        "children": [{"components": [{"class": "NoSuchBehaviour"}]}]})");
    tree.Write("Config/Table.txt", "a|b");
    rm = &tree.BuildAndLoad();
  }
  // This body runs before the members are destroyed, so scene objects go before the tree resets
  // ResourceManager and deletes the bundles.
  ~AllocObjectTest() override {
    engine::SceneManager::Reset();
    engine::Lifecycle::Reset();
  }
  AssetTestTree tree;
  ResourceManager* rm;
};

TEST_F(AllocObjectTest, SyncInstanceWithNestedPrefabFromADependency) {
  engine::GameObject* hit = ResourceManager::AllocObjectSync("Effects/Hit");
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->Name(), "Hit");
  ASSERT_EQ(hit->ChildCount(), 1u);
  EXPECT_EQ(hit->Child(0)->Name(), "Spark1");
  EXPECT_EQ(rm->GetReferencedCount("Effects/Spark"), 1);
  EXPECT_NE(ResourceManager::AllocObjectSync("Effects/Hit"), hit);  // a new instance each time
}

TEST_F(AllocObjectTest, FailuresGiveNullWithTheReason) {
  // Failures return null without throwing, so the log is the only place to tell the three reasons
  // apart.
  engine::LogCapture capture;
  EXPECT_EQ(ResourceManager::AllocObjectSync("Effects/Broken"), nullptr);
  EXPECT_TRUE(capture.Contains(
      "Effects/Broken: /children/0/components/0/class: unknown component NoSuchBehaviour"));
  EXPECT_EQ(ResourceManager::AllocObjectSync("Config/Table"), nullptr);
  EXPECT_TRUE(capture.Contains("Config/Table: not a prefab (txt asset)"));
  EXPECT_EQ(ResourceManager::AllocObjectSync("Effects/None"), nullptr);
  EXPECT_TRUE(capture.Contains("Effects/None: prefab not found"));
}

TEST_F(AllocObjectTest, AsyncInstanceArrivesInALaterFrameUnderItsParent) {
  engine::GameObject* parent = engine::GameObject::Create("Holder");
  engine::GameObject* got = nullptr;
  int calls = 0;
  ResourceManager::AllocObjectAsync(
      "Effects/Hit",
      [&](engine::GameObject* g) {
        got = g;
        ++calls;
      },
      parent);
  EXPECT_EQ(calls, 0);
  // Stops at the frame that delivers the object and gives up after three, so a lost callback fails
  // the test and doesn't hang it.
  for (int i = 0; i < 3 && calls == 0; ++i) rm->Update();
  ASSERT_EQ(calls, 1);
  ASSERT_NE(got, nullptr);
  EXPECT_EQ(got->Parent(), parent);
  EXPECT_EQ(got->Child(0)->Name(), "Spark1");
}

}  // namespace
}  // namespace vornel
