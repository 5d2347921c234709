/*
 * Checks how UiSystem orders, lays out, clips and hit-tests a tree of canvases. The drawing tests
 * build objects, step the app once and read the commands recorded by the null renderer, while the
 * raycast tests query UiSystem directly without stepping. Drawing lists the backmost element first
 * and raycasts list the topmost first, so expected names run in opposite directions. The scaler's
 * arithmetic is tested separately as a pure function, without any scene.
 */
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Mask.h"

namespace engine::testing {
namespace {

using UiSystemTest = UiTest;

// Names of the drawn objects in draw order, backmost first. Clip commands are dropped before the
// cast, so the source pointer is read as a Component only for real drawing.
std::vector<std::string> DrawnNames(const NullRenderer& renderer) {
  std::vector<std::string> names;
  for (const auto& c : renderer.LastFrame()) {
    if (c.kind == NullRenderer::Command::Kind::Clip) continue;
    names.push_back(static_cast<const Component*>(c.source)->GetGameObject().Name());
  }
  return names;
}

// Names of everything hit at a point, topmost first, in the order RaycastAll fills the list.
std::vector<std::string> HitNames(Vec2 at) {
  std::vector<RaycastResult> hits;
  UiSystem::RaycastAll(at, hits);
  std::vector<std::string> names;
  for (const auto& h : hits) names.push_back(h.gameObject->Name());
  return names;
}

TEST_F(UiSystemTest, DrawsCanvasesBySortingOrderThenHierarchy) {
  // High is created first, so creation order alone would give the wrong result.
  GameObject* high = MakeCanvas("High", 10);
  GameObject* low = MakeCanvas("Low", 0);
  MakeImage(high, "H1", 0, 0, 100, 100);
  Image* parent = MakeImage(low, "L1", 0, 0, 100, 100);
  MakeImage(&parent->GetGameObject(), "L1a", 0, 0, 50, 50);
  MakeImage(low, "L2", 0, 0, 100, 100);
  // A nested canvas that overrides sorting is drawn as its own layer, above "High".
  GameObject* nested = MakeCanvas("Nested", 20, low);
  MakeImage(nested, "N1", 0, 0, 10, 10);
  // A nested canvas without override is part of its parent's layer, in hierarchy order.
  GameObject* plain = GameObject::CreateUI("Plain", low);
  plain->AddComponent<Canvas>().SetSortingOrder(99);
  MakeImage(plain, "P1", 0, 0, 10, 10);
  MakeImage(low, "L3", 0, 0, 10, 10);

  app.Step();
  // Low (0) comes first, then High (10), then Nested (20). Within Low, the child L1a follows its
  // parent and precedes the sibling L2. P1 keeps its place between L2 and L3, so the 99 set on
  // Plain has no effect.
  EXPECT_EQ(DrawnNames(window.Renderer()),
            (std::vector<std::string>{"L1", "L1a", "L2", "P1", "L3", "H1", "N1"}));
}

TEST_F(UiSystemTest, InactiveAndDisabledElementsAreNotDrawn) {
  GameObject* canvas = MakeCanvas("C", 0);
  MakeImage(canvas, "Hidden", 0, 0, 10, 10)->GetGameObject().SetActive(false);
  MakeImage(canvas, "Off", 0, 0, 10, 10)->SetEnabled(false);
  // A fully transparent image is active and enabled, yet must produce no draw command.
  MakeImage(canvas, "Clear", 0, 0, 10, 10, Color::Clear());
  MakeImage(canvas, "Shown", 0, 0, 10, 10);
  app.Step();
  EXPECT_EQ(DrawnNames(window.Renderer()), (std::vector<std::string>{"Shown"}));
}

TEST_F(UiSystemTest, CanvasGroupAlphaMultipliesDown) {
  GameObject* canvas = MakeCanvas("C", 0);
  GameObject* panel = GameObject::CreateUI("Panel", canvas);
  panel->AddComponent<CanvasGroup>().alpha = 0.5f;
  GameObject* inner = GameObject::CreateUI("Inner", panel);
  inner->AddComponent<CanvasGroup>().alpha = 0.5f;
  MakeImage(inner, "Img", 0, 0, 10, 10, Color{1, 0, 0, 0.8f});
  app.Step();
  // Fatal, because the next line indexes the first command.
  ASSERT_EQ(window.Renderer().LastFrame().size(), 1u);
  // The image's own alpha times both groups: 0.8 * 0.5 * 0.5 = 0.2.
  EXPECT_FLOAT_EQ(window.Renderer().LastFrame()[0].color.a, 0.2f);
}

TEST_F(UiSystemTest, LayoutMapsReferenceUnitsToWindowPixels) {
  // A 540×960 window shows the 1080×1920 layout at half size; y flips to pixels.
  window.Renderer().SetOutputSize(540, 960);
  // The renderer's output size and the Screen size are separate state, so both are set to the same
  // value.
  Screen::SetSize({540.f, 960.f});
  GameObject* canvas = MakeCanvas("C", 0);
  MakeImage(canvas, "Img", 100, 200, 300, 400);
  // A stretched child fills its parent minus the offsets.
  GameObject* full = GameObject::CreateUI("Full", canvas);
  RectTransform* rt = full->GetRectTransform();
  rt->SetAnchorMin({0.f, 0.f});
  rt->SetAnchorMax({1.f, 1.f});
  // With anchors on opposite corners, the size delta is added to the parent's size: 1080 - 80 =
  // 1000 by 1920 - 80 = 1840 units.
  rt->SetSizeDelta({-80.f, -80.f});
  full->AddComponent<Image>();
  app.Step();
  const auto& frame = window.Renderer().LastFrame();
  ASSERT_EQ(frame.size(), 2u);
  // The image spans y 200 to 600 in units from the bottom, or 100 to 300 pixels. Its top edge in
  // window pixels is therefore 960 - 300 = 660.
  EXPECT_EQ(frame[0].rect, (PixelRect{50.f, 960.f - 100.f - 200.f, 150.f, 200.f}));
  // The 80 units are split evenly, 40 on each side, which is 20 pixels at half size.
  EXPECT_EQ(frame[1].rect, (PixelRect{20.f, 20.f, 500.f, 920.f}));
}

TEST_F(UiSystemTest, RaycastReturnsTopmostFirstAcrossLayers) {
  GameObject* low = MakeCanvas("Low", 0);
  GameObject* high = MakeCanvas("High", 5);
  MakeImage(low, "Back", 0, 0, 500, 500);
  MakeImage(low, "Front", 0, 0, 200, 200);
  MakeImage(high, "Popup", 100, 100, 200, 200);
  // The layer decides first: Popup wins although it is the smallest image. Within Low, the later
  // sibling lies on top.
  EXPECT_EQ(HitNames({150, 150}), (std::vector<std::string>{"Popup", "Front", "Back"}));
  EXPECT_EQ(HitNames({50, 50}), (std::vector<std::string>{"Front", "Back"}));
  EXPECT_EQ(HitNames({400, 400}), (std::vector<std::string>{"Back"}));
  EXPECT_TRUE(HitNames({600, 600}).empty());
  // The far edges are outside: neighbours never share a point.
  EXPECT_EQ(HitNames({200, 10}), (std::vector<std::string>{"Back"}));
}

TEST_F(UiSystemTest, RaycastSkipsWhatDoesNotBlock) {
  GameObject* canvas = MakeCanvas("C", 0);
  MakeImage(canvas, "Base", 0, 0, 100, 100);
  // Each of the next three images covers both probe points and is left out for a different reason:
  // its own flag, its CanvasGroup, or being inactive.
  MakeImage(canvas, "NotTarget", 0, 0, 100, 100)->raycastTarget = false;
  Image* ghost = MakeImage(canvas, "Ghost", 0, 0, 100, 100);
  ghost->GetGameObject().AddComponent<CanvasGroup>().blocksRaycasts = false;
  MakeImage(canvas, "Inactive", 0, 0, 100, 100)->GetGameObject().SetActive(false);
  // A masked child outside the mask's rect is not hit there.
  Image* mask = MakeImage(canvas, "Mask", 0, 0, 50, 50);
  mask->GetGameObject().AddComponent<RectMask2D>();
  MakeImage(&mask->GetGameObject(), "Clipped", 0, 0, 100, 100);
  // Both points lie within Clipped's own 100 by 100 rect, but only (20, 20) is also within the 50
  // by 50 mask.
  EXPECT_EQ(HitNames({20, 20}), (std::vector<std::string>{"Clipped", "Mask", "Base"}));
  EXPECT_EQ(HitNames({80, 80}), (std::vector<std::string>{"Base"}));
}

TEST_F(UiSystemTest, DisabledRaycasterLetsThePointerThroughItsLayer) {
  GameObject* low = MakeCanvas("Low", 0);
  GameObject* high = MakeCanvas("High", 1);
  MakeImage(low, "Under", 0, 0, 100, 100);
  MakeImage(high, "Over", 0, 0, 100, 100);
  // Switches off hits for the whole High layer, although Over itself still accepts raycasts.
  high->AddComponent<GraphicRaycaster>().SetEnabled(false);
  EXPECT_EQ(HitNames({10, 10}), (std::vector<std::string>{"Under"}));
}

TEST_F(UiSystemTest, MaskClipsDrawingOfChildren) {
  GameObject* canvas = MakeCanvas("C", 0);
  Image* mask = MakeImage(canvas, "Mask", 0, 0, 50, 50);
  // Hides the mask's own image but keeps the clipping, so no draw command for Mask is expected.
  mask->GetGameObject().AddComponent<Mask>().showMaskGraphic = false;
  MakeImage(&mask->GetGameObject(), "Child", 0, 0, 100, 100);
  MakeImage(canvas, "After", 0, 0, 10, 10);
  app.Step();
  const auto& frame = window.Renderer().LastFrame();
  ASSERT_EQ(frame.size(), 4u);  // clip on, child, clip off, after
  EXPECT_EQ(frame[0].kind, NullRenderer::Command::Kind::Clip);
  // The 50 unit mask sits in the bottom left corner; flipped to window pixels, its top is 1920 -
  // 50 = 1870.
  EXPECT_EQ(frame[0].rect, (PixelRect{0.f, 1870.f, 50.f, 50.f}));
  EXPECT_TRUE(frame[1].clipped);
  // Shows that clipping ends with the mask's children and doesn't leak to the next sibling.
  EXPECT_FALSE(frame[3].clipped);
}

struct ScaleCase {
  Vec2 screen;
  // 0 follows the width ratio and 1 the height ratio; values outside that range are clamped.
  float match;
  CanvasScaler::ScreenMatchMode mode;
  float expected;
};

// Needs no UI fixture, because ComputeScale works from its arguments alone.
class CanvasScalerCases : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(CanvasScalerCases, ComputesTheScale) {
  const auto& c = GetParam();
  EXPECT_NEAR(CanvasScaler::ComputeScale(c.screen, {1080.f, 1920.f}, c.mode, c.match), c.expected,
              1e-5f);
}

using M = CanvasScaler::ScreenMatchMode;
// For the 1536 by 2048 screen the ratios are about 1.422 and 1.067: Expand takes the smaller, so
// the whole layout fits, and Shrink the larger. A screen with a zero side falls back to scale 1.
INSTANTIATE_TEST_SUITE_P(
    Screens, CanvasScalerCases,
    ::testing::Values(ScaleCase{{540, 960}, 0.f, M::MatchWidthOrHeight, 0.5f},
                      ScaleCase{{1080, 1920}, 1.f, M::MatchWidthOrHeight, 1.f},
                      // a wide tablet: width 1536/1080, height 2048/1920
                      ScaleCase{{1536, 2048}, 0.f, M::MatchWidthOrHeight, 1536.f / 1080.f},
                      ScaleCase{{1536, 2048}, 1.f, M::MatchWidthOrHeight, 2048.f / 1920.f},
                      // halfway is the geometric mean of the two ratios
                      ScaleCase{{2160, 1920}, 0.5f, M::MatchWidthOrHeight, 1.41421356f},
                      ScaleCase{{2160, 1920}, 3.f, M::MatchWidthOrHeight, 1.f},  // clamped to 1
                      ScaleCase{{1536, 2048}, 0.f, M::Expand, 2048.f / 1920.f},
                      ScaleCase{{1536, 2048}, 0.f, M::Shrink, 1536.f / 1080.f},
                      ScaleCase{{0, 2048}, 0.f, M::MatchWidthOrHeight, 1.f}));

TEST_F(UiSystemTest, RootCanvasIsSizedToTheReferenceAndScaled) {
  // 720 / 1080 and 1280 / 1920 are both 2/3, so the result doesn't depend on which axis is
  // matched.
  Screen::SetSize({720.f, 1280.f});
  GameObject* canvas = MakeCanvas("C", 0);
  UiSystem::PrepareCanvases();
  const Rect r = canvas->GetRectTransform()->ScreenRect();
  EXPECT_NEAR(r.width, 720.f, 1e-3f);
  EXPECT_NEAR(r.height, 1280.f, 1e-3f);
  // The size delta stays in reference units while ScreenRect is in pixels: 1080 * 2/3 = 720.
  EXPECT_NEAR(canvas->GetRectTransform()->SizeDelta().x, 1080.f, 1e-3f);
  EXPECT_NEAR(canvas->GetComponent<Canvas>()->ScaleFactor(), 720.f / 1080.f, 1e-5f);
}

}  // namespace
}  // namespace engine::testing
