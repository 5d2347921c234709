/*
 * Builds small object trees and checks the helpers that attach an object to a parent, move a whole
 * subtree to another layer, and fetch a component or create it. The fixture keeps an engine app
 * alive for the objects and registers the toolkit components, of which `Image` is used here.
 */
#include "app/SceneObjectUtils.h"

#include <gtest/gtest.h>

#include "app/GameRunner.h"
#include "engine/app/App.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/ToolkitComponents.h"

namespace vornel {
namespace {

class SceneObjectUtilsTest : public ::testing::Test {
 protected:
  SceneObjectUtilsTest() {
    GameRunner::Shutdown();
    engine::RegisterToolkitComponents();
  }
  ~SceneObjectUtilsTest() override { GameRunner::Shutdown(); }

  // Built before the constructor body runs, and destroyed only after the destructor body has shut
  // the runner down.
  engine::App app;
};

TEST_F(SceneObjectUtilsTest, ResetParentPlacesTheObjectAtItsNewParentsOrigin) {
  engine::GameObject* parent = engine::GameObject::Create("parent");
  // The parent is off the origin, and the child gets a position, scale and rotation of its own, so
  // each reset to the default is visible.
  parent->GetTransform().SetLocalPosition({5.0f, 6.0f, 7.0f});
  engine::GameObject* child = engine::GameObject::Create("child");
  engine::Transform& t = child->GetTransform();
  t.SetLocalPosition({1.0f, 2.0f, 3.0f});
  t.SetLocalScale({2.0f, 2.0f, 2.0f});
  t.SetLocalEulerAngles({0.0f, 90.0f, 0.0f});

  SceneObjectUtils::ResetParent(child, parent);

  EXPECT_EQ(child->Parent(), parent);
  const engine::Vec3 p = t.LocalPosition();
  const engine::Vec3 s = t.LocalScale();
  const engine::Vec3 r = t.LocalRotation().EulerAngles();
  EXPECT_FLOAT_EQ(p.x, 0.0f);
  EXPECT_FLOAT_EQ(p.y, 0.0f);
  EXPECT_FLOAT_EQ(p.z, 0.0f);
  EXPECT_FLOAT_EQ(s.x, 1.0f);
  EXPECT_FLOAT_EQ(s.y, 1.0f);
  EXPECT_FLOAT_EQ(s.z, 1.0f);
  // Compared with a tolerance because the angle is converted back from the stored rotation.
  EXPECT_NEAR(r.y, 0.0f, 1e-3f);
}

TEST_F(SceneObjectUtilsTest, LayerChangesReachEveryDescendantButNotTheParent) {
  struct Case {
    void (*apply)(engine::GameObject*);
    int layer;
  };
  // Layer 5 for UI and 9 for models; objects start on layer 0, which `above` must keep.
  const Case cases[] = {{&SceneObjectUtils::ResetObjectLayer2UI, 5},
                        {&SceneObjectUtils::ResetObjectLayerModel, 9}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.layer);
    engine::GameObject* above = engine::GameObject::Create("above");
    engine::GameObject* obj = engine::GameObject::Create("obj");
    obj->SetParent(above, false);
    engine::GameObject* child = engine::GameObject::Create("child");
    child->SetParent(obj, false);
    engine::GameObject* grandChild = engine::GameObject::Create("grandChild");
    grandChild->SetParent(child, false);
    grandChild->SetActive(false);  // inactive ones too

    c.apply(obj);

    EXPECT_EQ(above->Layer(), 0);
    EXPECT_EQ(obj->Layer(), c.layer);
    EXPECT_EQ(child->Layer(), c.layer);
    EXPECT_EQ(grandChild->Layer(), c.layer);
  }
}

TEST_F(SceneObjectUtilsTest, GetOrAddComponentAddsOnlyWhenMissing) {
  engine::GameObject* obj = engine::GameObject::Create("obj");
  engine::Image& added = SceneObjectUtils::GetOrAddComponent<engine::Image>(*obj);
  engine::Image& again = SceneObjectUtils::GetOrAddComponent<engine::Image>(*obj);
  // Comparing addresses proves that the second call returned the same component and not an equal
  // new one.
  EXPECT_EQ(&added, &again);
  EXPECT_EQ(obj->GetComponent<engine::Image>(), &added);
}

}  // namespace
}  // namespace vornel
