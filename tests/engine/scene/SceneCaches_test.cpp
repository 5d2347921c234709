// World values, rects and scene look-ups are remembered between changes; these cases change
// what they depend on in every way a game does and check that the answer follows at once.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneFixture.h"
#include "engine/services/Screen.h"
#include "engine/ui/UiFixture.h"
#include "engine/ui/UiSystem.h"

namespace engine::testing {
namespace {

class SceneCachesTest : public SceneTest {};

TEST_F(SceneCachesTest, WorldValuesFollowEveryChangeUpTheChain) {
  GameObject* a = GameObject::Create("A");
  GameObject* b = GameObject::Create("B", a);
  GameObject* c = GameObject::Create("C", b);
  c->GetTransform().SetLocalPosition({1, 0, 0});
  EXPECT_EQ(c->GetTransform().Position(), (Vec3{1, 0, 0}));

  a->GetTransform().SetLocalPosition({10, 0, 0});  // a grandparent moves
  EXPECT_EQ(c->GetTransform().Position(), (Vec3{11, 0, 0}));
  b->GetTransform().SetLocalScale({2, 2, 2});  // a parent scales
  EXPECT_EQ(c->GetTransform().Position(), (Vec3{12, 0, 0}));
  EXPECT_EQ(c->GetTransform().LossyScale(), (Vec3{2, 2, 2}));
  b->GetTransform().SetLocalEulerAngles({0, 0, 90});  // and turns
  const Vec3 turned = c->GetTransform().Position();
  EXPECT_NEAR(turned.x, 10.f, 1e-4f);
  EXPECT_NEAR(turned.y, 2.f, 1e-4f);

  GameObject* d = GameObject::Create("D");
  d->GetTransform().SetLocalPosition({0, 5, 0});
  c->SetParent(d, false);  // a new chain
  EXPECT_EQ(c->GetTransform().Position(), (Vec3{1, 5, 0}));
  EXPECT_EQ(c->GetTransform().LossyScale(), (Vec3{1, 1, 1}));
}

TEST_F(SceneCachesTest, SettingTheSameValueKeepsCachedAnswersAndADifferentOneDropsThem) {
  GameObject* a = GameObject::Create("A");
  GameObject* b = GameObject::Create("B", a);
  b->GetTransform().Position();
  const std::uint64_t before = LayoutVersion::Now();
  a->GetTransform().SetLocalPosition(a->GetTransform().LocalPosition());
  EXPECT_EQ(LayoutVersion::Now(), before);
  a->GetTransform().SetLocalPosition({0, 1, 0});
  EXPECT_NE(LayoutVersion::Now(), before);
  EXPECT_EQ(b->GetTransform().Position(), (Vec3{0, 1, 0}));
}

TEST_F(SceneCachesTest, RectsFollowTheScreenAndTheirParents) {
  Screen::SetSize({100, 200});
  GameObject* root = GameObject::CreateUI("Root");
  RectTransform* r = root->GetRectTransform();
  r->SetAnchorMin({0, 0});
  r->SetAnchorMax({1, 1});
  r->SetSizeDelta({0, 0});
  GameObject* child = GameObject::CreateUI("Child", root);
  RectTransform* c = child->GetRectTransform();
  c->SetAnchorMin({0, 0});
  c->SetAnchorMax({1, 0.5f});
  c->SetSizeDelta({0, 0});
  EXPECT_EQ(c->LocalRect().Size(), (Vec2{100, 100}));
  Screen::SetSize({300, 400});  // the window is resized
  EXPECT_EQ(c->LocalRect().Size(), (Vec2{300, 200}));
  r->SetSizeDelta({-100, 0});  // the parent shrinks
  EXPECT_EQ(c->LocalRect().Size(), (Vec2{200, 200}));
  c->SetSize({50, 60});
  EXPECT_EQ(c->LocalRect().Size(), (Vec2{50, 60}));
}

TEST_F(SceneCachesTest, TheMainCameraFollowsTagsEnablingAndDestruction) {
  GameObject* first = GameObject::Create("First");
  Camera& plain = first->AddComponent<Camera>();
  EXPECT_EQ(Camera::Main(), &plain);
  GameObject* second = GameObject::Create("Second");
  Camera& tagged = second->AddComponent<Camera>();
  EXPECT_EQ(Camera::Main(), &plain);
  second->SetTag("MainCamera");
  EXPECT_EQ(Camera::Main(), &tagged);
  tagged.SetEnabled(false);
  EXPECT_EQ(Camera::Main(), &plain);
  tagged.SetEnabled(true);
  second->SetActive(false);
  EXPECT_EQ(Camera::Main(), &plain);
  Object::Destroy(first);
  EXPECT_EQ(Camera::Main(), nullptr);  // marked: no longer counted
}

class UiCachesTest : public UiTest {};

TEST_F(UiCachesTest, LayersFollowSortingOrdersAndOverrides) {
  GameObject* low = MakeCanvas("Low", 1);
  GameObject* high = MakeCanvas("High", 2);
  app.Step();
  ASSERT_EQ(UiSystem::Layers().size(), 2u);
  EXPECT_EQ(&UiSystem::Layers()[1]->GetGameObject(), high);
  low->GetComponent<Canvas>()->SetSortingOrder(3);  // a field, not a change of shape
  app.Step();
  EXPECT_EQ(&UiSystem::Layers()[1]->GetGameObject(), low);
  GameObject* inner = GameObject::CreateUI("Inner", high);
  Canvas& canvas = inner->AddComponent<Canvas>();
  canvas.SetSortingOrder(9);
  app.Step();
  EXPECT_EQ(UiSystem::Layers().size(), 2u);  // not a layer of its own yet
  canvas.SetOverrideSorting(true);
  app.Step();
  ASSERT_EQ(UiSystem::Layers().size(), 3u);
  EXPECT_EQ(UiSystem::Layers()[2], &canvas);
}

}  // namespace
}  // namespace engine::testing
