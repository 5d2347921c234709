// World values, rects and scene look-ups are remembered between changes; these cases change
// what they depend on in every way a game does and check that the answer follows at once.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneFixture.h"
#include "engine/services/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/UiFixture.h"
#include "engine/ui/UiSystem.h"

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace engine::testing {
namespace {

class SceneCachesTest : public SceneTest {};

TEST_F(SceneCachesTest, WorldValuesFollowEveryChangeUpTheChain) {
  GameObject* a = GameObject::Create("A");
  GameObject* b = GameObject::Create("B", a);
  GameObject* c = GameObject::Create("C", b);
  c->GetTransform().SetLocalPosition({1, 0, 0});
  // Reading the value here matters: it gives the cache something to remember, so a later answer
  // that failed to follow would show as the old one.
  EXPECT_EQ(c->GetTransform().Position(), (Vec3{1, 0, 0}));

  a->GetTransform().SetLocalPosition({10, 0, 0});  // a grandparent moves
  EXPECT_EQ(c->GetTransform().Position(), (Vec3{11, 0, 0}));
  // B's scale doubles C's local offset: 10 + 2 x 1 = 12. A's position is above the scale and is
  // not affected.
  b->GetTransform().SetLocalScale({2, 2, 2});  // a parent scales
  EXPECT_EQ(c->GetTransform().Position(), (Vec3{12, 0, 0}));
  EXPECT_EQ(c->GetTransform().LossyScale(), (Vec3{2, 2, 2}));
  // A quarter turn about z takes the scaled offset (2, 0) to (0, 2), so C ends at (10, 2). The
  // comparison allows for rounding in the rotation.
  b->GetTransform().SetLocalEulerAngles({0, 0, 90});  // and turns
  const Vec3 turned = c->GetTransform().Position();
  EXPECT_NEAR(turned.x, 10.f, 1e-4f);
  EXPECT_NEAR(turned.y, 2.f, 1e-4f);

  GameObject* d = GameObject::Create("D");
  d->GetTransform().SetLocalPosition({0, 5, 0});
  // With false the local values are kept and the world values change: D's (0, 5, 0) plus the local
  // (1, 0, 0), and B's scale of 2 no longer counts.
  c->SetParent(d, false);  // a new chain
  EXPECT_EQ(c->GetTransform().Position(), (Vec3{1, 5, 0}));
  EXPECT_EQ(c->GetTransform().LossyScale(), (Vec3{1, 1, 1}));
}

TEST_F(SceneCachesTest, PointsGoThroughEveryScaleTurnAndMoveUpTheChain) {
  GameObject* a = GameObject::Create("A");
  GameObject* b = GameObject::Create("B", a);
  a->GetTransform().SetLocalPosition({10, 0, 0});
  a->GetTransform().SetLocalEulerAngles({0, 0, 90});
  b->GetTransform().SetLocalPosition({1, 0, 0});
  b->GetTransform().SetLocalScale({2, 3, 1});
  const auto near = [](Vec3 got, Vec3 want) {
    EXPECT_NEAR(got.x, want.x, 1e-4f);
    EXPECT_NEAR(got.y, want.y, 1e-4f);
    EXPECT_NEAR(got.z, want.z, 1e-4f);
  };
  // (1, 1) in B: scaled to (2, 3), moved to (3, 3) in A, turned to (-3, 3), moved to (7, 3).
  near(b->GetTransform().TransformPoint({1, 1, 0}), {7, 3, 0});
  near(b->GetTransform().InverseTransformPoint({7, 3, 0}), {1, 1, 0});
  // B's point (0, 0, 1) becomes (1, 0, 1) in A, is scaled to (1, 0, 5), turned to (0, 1, 5) and
  // moved to (10, 1, 5).
  a->GetTransform().SetLocalScale({1, 1, 5});  // only z: x and y stay
  near(b->GetTransform().TransformPoint({1, 1, 0}), {7, 3, 0});
  near(b->GetTransform().TransformPoint({0, 0, 1}), {10, 1, 5});
  // Without the turn, the point (3, 3) in A is just moved by 10, which gives (13, 3).
  a->GetTransform().SetLocalEulerAngles({0, 0, 0});  // the parent turns back
  near(b->GetTransform().TransformPoint({1, 1, 0}), {13, 3, 0});
  // As a root, B applies its own scale and position alone: (2, 3) plus (1, 0) is (3, 3).
  b->SetParent(nullptr, false);  // a new chain
  near(b->GetTransform().TransformPoint({1, 1, 0}), {3, 3, 0});
}

TEST_F(SceneCachesTest, SettingTheSameValueKeepsCachedAnswersAndADifferentOneDropsThem) {
  GameObject* a = GameObject::Create("A");
  GameObject* b = GameObject::Create("B", a);
  // The result is dropped on purpose; the call makes B's world position a remembered one before
  // the parent changes.
  b->GetTransform().Position();
  const std::uint64_t before = LayoutVersion::Now();
  // Writing back the value that is already there must not move the version, or code that assigns
  // positions every frame would drop remembered answers for nothing.
  a->GetTransform().SetLocalPosition(a->GetTransform().LocalPosition());
  EXPECT_EQ(LayoutVersion::Now(), before);
  a->GetTransform().SetLocalPosition({0, 1, 0});
  EXPECT_NE(LayoutVersion::Now(), before);
  EXPECT_EQ(b->GetTransform().Position(), (Vec3{0, 1, 0}));
}

TEST_F(SceneCachesTest, AChangeElsewhereKeepsAnswersThatAChangeAboveStillDrops) {
  GameObject* root = GameObject::Create("Root");
  GameObject* arm = GameObject::Create("Arm", root);
  GameObject* hand = GameObject::Create("Hand", arm);
  GameObject* other = GameObject::Create("Other");  // a bone moving every frame
  hand->GetTransform().SetLocalPosition({1, 0, 0});
  EXPECT_EQ(hand->GetTransform().Position(), (Vec3{1, 0, 0}));
  other->GetTransform().SetLocalPosition({5, 0, 0});
  EXPECT_EQ(hand->GetTransform().Position(), (Vec3{1, 0, 0}));
  root->GetTransform().SetLocalPosition({0, 2, 0});  // above, and then elsewhere again
  // The order is the point of the test: the last change before the read is outside Hand's chain,
  // and it must not hide the earlier one at Root.
  other->GetTransform().SetLocalPosition({6, 0, 0});
  EXPECT_EQ(hand->GetTransform().Position(), (Vec3{1, 2, 0}));
  EXPECT_EQ(hand->GetTransform().TransformPoint({1, 0, 0}), (Vec3{2, 2, 0}));
  arm->GetTransform().SetLocalScale({3, 3, 3});
  other->GetTransform().SetLocalScale({2, 2, 2});
  EXPECT_EQ(hand->GetTransform().LossyScale(), (Vec3{3, 3, 3}));
  // Arm's scale stretches Hand's offset to 3 x 1, while Root's 2 in y lies above the scale and
  // stays.
  EXPECT_EQ(hand->GetTransform().Position(), (Vec3{3, 2, 0}));
  // Other stands at 6 and is scaled by 2, so its local point 1 lands at 6 + 2 = 8.
  EXPECT_EQ(other->GetTransform().TransformPoint({1, 0, 0}), (Vec3{8, 0, 0}));
}

TEST_F(SceneCachesTest, ARectFollowsItsParentWhileASiblingKeepsChanging) {
  Screen::SetSize({100, 200});
  GameObject* root = GameObject::CreateUI("Root");
  RectTransform* r = root->GetRectTransform();
  r->SetSizeDelta({40, 40});
  RectTransform* c = GameObject::CreateUI("Child", root)->GetRectTransform();
  // Anchors from 0 to 1 with a zero size delta make the child fill its parent exactly, so its rect
  // can stand in for Root's in the checks below.
  c->SetAnchorMin({0, 0});
  c->SetAnchorMax({1, 1});
  c->SetSizeDelta({0, 0});
  RectTransform* sibling = GameObject::CreateUI("Sibling", root)->GetRectTransform();
  // Root is centred on the 100 by 200 screen: (100 - 40) / 2 = 30 and (200 - 40) / 2 = 80.
  EXPECT_EQ(c->ScreenRect(), (Rect{30, 80, 40, 40}));
  sibling->SetAnchoredPosition({3, 3});
  EXPECT_EQ(c->ScreenRect(), (Rect{30, 80, 40, 40}));
  r->SetSizeDelta({60, 40});
  sibling->SetAnchoredPosition({4, 4});
  EXPECT_EQ(c->LocalRect().Size(), (Vec2{60, 40}));
  // Root is now 60 wide, so its left edge moves to (100 - 60) / 2 = 20. The sibling changed after
  // Root did, and that must not keep the child's old rect.
  EXPECT_EQ(c->ScreenRect(), (Rect{20, 80, 60, 40}));
  Screen::SetSize({200, 200});  // the screen moves everything at once
  // The size stays and only the centring changes: (200 - 60) / 2 = 70.
  EXPECT_EQ(c->ScreenRect(), (Rect{70, 80, 60, 40}));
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
  // The child spans the full width and half the height of a 100 by 200 parent.
  EXPECT_EQ(c->LocalRect().Size(), (Vec2{100, 100}));
  Screen::SetSize({300, 400});  // the window is resized
  EXPECT_EQ(c->LocalRect().Size(), (Vec2{300, 200}));
  r->SetSizeDelta({-100, 0});  // the parent shrinks
  // The size delta is added to the anchored span: 300 - 100 = 200 wide. The height is still half
  // of 400.
  EXPECT_EQ(c->LocalRect().Size(), (Vec2{200, 200}));
  // SetSize takes the final size and not a delta, so the result is 50 by 60 even though the
  // anchors span 200 by 200.
  c->SetSize({50, 60});
  EXPECT_EQ(c->LocalRect().Size(), (Vec2{50, 60}));
}

TEST_F(SceneCachesTest, TheMainCameraFollowsTagsEnablingAndDestruction) {
  GameObject* first = GameObject::Create("First");
  Camera& plain = first->AddComponent<Camera>();
  EXPECT_EQ(Camera::Main(), &plain);
  GameObject* second = GameObject::Create("Second");
  Camera& tagged = second->AddComponent<Camera>();
  // A second untagged camera does not displace the first one.
  EXPECT_EQ(Camera::Main(), &plain);
  // The tag wins over the order of creation. From here on the tagged camera is taken out in two
  // ways, by its own switch and by its object, and the plain one has to step in each time.
  second->SetTag("MainCamera");
  EXPECT_EQ(Camera::Main(), &tagged);
  tagged.SetEnabled(false);
  EXPECT_EQ(Camera::Main(), &plain);
  tagged.SetEnabled(true);
  second->SetActive(false);
  EXPECT_EQ(Camera::Main(), &plain);
  // No frame is run before the check, so the object still exists; the look-up has to leave out
  // marked cameras by itself. The tagged one is still inactive, which leaves none.
  Object::Destroy(first);
  EXPECT_EQ(Camera::Main(), nullptr);  // marked: no longer counted
}

class UiCachesTest : public UiTest {};

TEST_F(UiCachesTest, LayersFollowSortingOrdersAndOverrides) {
  GameObject* low = MakeCanvas("Low", 1);
  GameObject* high = MakeCanvas("High", 2);
  app.Step();
  ASSERT_EQ(UiSystem::Layers().size(), 2u);
  // Layers are listed by rising sorting order, so index 1 holds the higher of the two.
  EXPECT_EQ(&UiSystem::Layers()[1]->GetGameObject(), high);
  low->GetComponent<Canvas>()->SetSortingOrder(3);  // a field, not a change of shape
  app.Step();
  EXPECT_EQ(&UiSystem::Layers()[1]->GetGameObject(), low);
  GameObject* inner = GameObject::CreateUI("Inner", high);
  Canvas& canvas = inner->AddComponent<Canvas>();
  canvas.SetSortingOrder(9);
  app.Step();
  // A canvas inside another one stays part of it, whatever its order, until it overrides sorting;
  // then its 9 puts it after the 2 and the 3.
  EXPECT_EQ(UiSystem::Layers().size(), 2u);  // not a layer of its own yet
  canvas.SetOverrideSorting(true);
  app.Step();
  ASSERT_EQ(UiSystem::Layers().size(), 3u);
  EXPECT_EQ(UiSystem::Layers()[2], &canvas);
}

// What one frame drew: "<object>@<alpha>" per sprite, clips left out.
std::vector<std::string> Drawn(const NullRenderer& renderer) {
  std::vector<std::string> out;
  for (const auto& c : renderer.LastFrame()) {
    if (c.kind == NullRenderer::Command::Kind::Clip) continue;
    char alpha[16];
    std::snprintf(alpha, sizeof alpha, "%.2f", c.color.a);
    // The cast is not checked at run time: it relies on each command that is not a clip having a
    // component as its source.
    out.push_back(static_cast<const Component*>(c.source)->GetGameObject().Name() + "@" + alpha);
  }
  return out;
}

TEST_F(UiCachesTest, TheDrawWalkFollowsEveryChangeBetweenFrames) {
  GameObject* canvas = MakeCanvas("C", 0);
  GameObject* panel = GameObject::CreateUI("Panel", canvas);
  CanvasGroup& group = panel->AddComponent<CanvasGroup>();
  Mask& mask = panel->AddComponent<Mask>();
  // Panel has no image yet, and once it gets one the mask is to keep it hidden until a later case
  // switches this on.
  mask.showMaskGraphic = false;
  Image* back = MakeImage(panel, "Back", 0, 0, 10, 10);
  GameObject* frame = GameObject::CreateUI("Frame", panel);  // draws nothing itself
  Image* icon = MakeImage(frame, "Icon", 0, 0, 10, 10);
  app.Step();
  ASSERT_EQ(Drawn(window.Renderer()), (std::vector<std::string>{"Back@1.00", "Icon@1.00"}));

  struct Case {
    const char* change;
    std::function<void()> apply;
    std::vector<std::string> drawn;
  };
  // The cases build on each other: each one starts from the scene the previous one left, so they
  // cannot be re-ordered or run alone. The group disabled in the second case, for instance, stays
  // disabled to the end.
  const std::vector<Case> cases = {
      {"a group's alpha (a field)", [&] { group.alpha = 0.5f; }, {"Back@0.50", "Icon@0.50"}},
      {"the group disabled", [&] { group.SetEnabled(false); }, {"Back@1.00", "Icon@1.00"}},
      {"an image added under an empty object",
       [&] { MakeImage(frame, "Badge", 0, 0, 5, 5); },
       {"Back@1.00", "Icon@1.00", "Badge@1.00"}},
      {"an object deactivated", [&] { frame->SetActive(false); }, {"Back@1.00"}},
      {"an object back, re-ordered",
       [&] {
         frame->SetActive(true);
         // Frame moves ahead of Back among Panel's children, and its images are drawn with it, so
         // Icon and Badge now come first.
         frame->SetAsFirstSibling();
       },
       {"Icon@1.00", "Badge@1.00", "Back@1.00"}},
      {"a graphic disabled", [&] { icon->SetEnabled(false); }, {"Badge@1.00", "Back@1.00"}},
      {"a graphic destroyed", [&] { Object::Destroy(back); }, {"Badge@1.00"}},
      {"the mask shows its own graphic",
       [&] {
         // The new image sits on Panel itself, so it is drawn before the images of its children.
         panel->AddComponent<Image>();
         mask.showMaskGraphic = true;
       },
       {"Panel@1.00", "Badge@1.00"}},
      {"a group added above", [&] { canvas->AddComponent<CanvasGroup>().alpha = 0.25f; },
       {"Panel@0.25", "Badge@0.25"}},
  };
  for (const Case& c : cases) {
    c.apply();
    // Drawn reads the last frame, so a step is needed for the change to show. In the last case the
    // alpha is 0.25 and not 0.125, because Panel's group with 0.5 is still disabled.
    app.Step();
    EXPECT_EQ(Drawn(window.Renderer()), c.drawn) << c.change;
  }
}

TEST_F(UiCachesTest, InteractabilityFollowsTheGroupsAbove) {
  GameObject* canvas = MakeCanvas("C", 0);
  GameObject* locked = GameObject::CreateUI("Locked", canvas);
  CanvasGroup& lock = locked->AddComponent<CanvasGroup>();
  lock.interactable = false;
  Button& button = MakeImage(canvas, "Ok", 0, 0, 10, 10)->GetGameObject().AddComponent<Button>();
  app.Step();
  // The locked group is a sibling of the button and not above it, so it has no say yet.
  EXPECT_TRUE(button.IsInteractable());
  // No frame is run from here on: each answer must follow its change at once, whether that is a
  // new parent, a plain field or a disabled group.
  button.GetGameObject().SetParent(locked);  // moved under a locked group
  EXPECT_FALSE(button.IsInteractable());
  GameObject* own = &button.GetGameObject();
  own->AddComponent<CanvasGroup>().ignoreParentGroups = true;  // its own group ignores it
  EXPECT_TRUE(button.IsInteractable());
  own->GetComponent<CanvasGroup>()->ignoreParentGroups = false;  // a field again
  EXPECT_FALSE(button.IsInteractable());
  // The button's own group still listens to its parents, so the answer changes only because a
  // disabled group no longer locks anything.
  lock.SetEnabled(false);
  EXPECT_TRUE(button.IsInteractable());
}

}  // namespace
}  // namespace engine::testing
