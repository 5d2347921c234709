/*
 * Checks UIManager through screens loaded from fixture assets. Most tests open screens by name,
 * then compare sorting orders, depths, visibility and the journal that CountingUI writes on open
 * and close. Objects are freed in a later frame rather than at the close itself, so tests hold
 * engine handles and run frames before expecting those to be empty. The remaining tests cover
 * fonts, bound texts, tips, messages, canvas scaling and the step from world points to UI points.
 */
#include "ui/core/UIManager.h"

#include <gtest/gtest.h>

#include "core/MsgDefine.h"
#include "core/MsgHandler.h"
#include "engine/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/UiWorld.h"
#include "ui/core/TipMessageUI.h"
#include "ui/core/UIModelBG.h"
#include "ui/core/UIUtils.h"

namespace vornel::test {
namespace {

using Handle = engine::Handle<UIBase>;

// Depth within the layer's parent; a lower value belongs to a screen further up the stack.
float Z(const UIBase* ui) {
  return ui->GetTransform().LocalPosition().z;
}
// The object's own active flag, which is what covering and parking switch off.
bool Shown(const UIBase* ui) {
  return ui->GetGameObject().ActiveSelf();
}

class UIManagerTest : public UiWorld {};

// Orders go up by 20 per screen. Depth goes down by an amount that belongs to the screen below: 10
// for A, 20 for B, 30 for C. So A, B, C lie at 0, -10, -30, and after A is raised B, C, A lie at
// 0, -20, -50.
TEST_F(UIManagerTest, OpeningStacksScreensAndReopeningRaisesToTheTop) {
  UIBase* a = ui().OpenUI("A");
  UIBase* b = ui().OpenUI("B");
  UIBase* c = ui().OpenUI("C");
  ASSERT_TRUE(a && b && c);
  EXPECT_EQ(a->SortingOrder(), 2000);
  EXPECT_EQ(b->SortingOrder(), 2020);
  EXPECT_EQ(c->SortingOrder(), 2040);
  EXPECT_FLOAT_EQ(Z(a), 0.f);
  EXPECT_FLOAT_EQ(Z(b), -10.f);
  EXPECT_FLOAT_EQ(Z(c), -30.f);
  // B's own inner canvas keeps its place above B.
  EXPECT_EQ(b->GetGameObject().Find("Inner")->GetComponent<engine::Canvas>()->SortingOrder(), 2025);
  EXPECT_EQ(&a->GetGameObject().Parent()->GetTransform(),
            &ui().Stack(UIStackIndex::StackNormal).m_parentTrans->GetTransform());

  // Opening an open screen returns the same object and moves its ID to the end of the list, which
  // runs from bottom to top. OnOpen is not called again, as the journal below shows.
  EXPECT_EQ(ui().OpenUI("A"), a);
  const std::vector<std::uint32_t> expected = {b->ID, c->ID, a->ID};
  EXPECT_EQ(ui().Stack(UIStackIndex::StackNormal).m_UIList, expected);
  EXPECT_EQ(b->SortingOrder(), 2000);
  EXPECT_EQ(c->SortingOrder(), 2020);
  EXPECT_EQ(a->SortingOrder(), 2040);
  EXPECT_FLOAT_EQ(Z(b), 0.f);
  EXPECT_FLOAT_EQ(Z(c), -20.f);
  EXPECT_FLOAT_EQ(Z(a), -50.f);
  EXPECT_EQ(CountingUI::journal, (std::vector<std::string>{"open A", "open B", "open C"}));
}

// The odd orders 7 and 9 are markers: after C closes, A still has its 7, while B, now the top, is
// put back to 2020.
TEST_F(UIManagerTest, ClosingTheTopRewritesOnlyTheNewTop) {
  UIBase* a = ui().OpenUI("A");
  UIBase* b = ui().OpenUI("B");
  UIBase* c = ui().OpenUI("C");
  a->SetSortingOrder(7);
  b->SetSortingOrder(9);
  // The ID is copied now because the object is gone by the time it is compared.
  const std::uint32_t oldId = c->ID;
  Handle closed(c);

  ui().CloseUI("C");
  EXPECT_FALSE(ui().CheckUI("C"));
  EXPECT_EQ(ui().GetUI("C"), nullptr);
  EXPECT_EQ(a->SortingOrder(), 7);
  EXPECT_EQ(b->SortingOrder(), 2020);
  EXPECT_EQ(CountingUI::journal.back(), "close C");
  // Closing takes the screen off the books at once, but the object itself goes with the next
  // frame.
  Frames(1);
  EXPECT_FALSE(closed);

  ui().CloseUI("C");  // not open: nothing happens
  EXPECT_EQ(CountingUI::journal.back(), "close C");
  EXPECT_EQ(std::count(CountingUI::journal.begin(), CountingUI::journal.end(), "close C"), 1);

  UIBase* again = ui().OpenUI("C");
  ASSERT_NE(again, nullptr);
  // IDs are not reused: the new C gets a higher one than the old.
  EXPECT_GT(again->ID, oldId);
}

// Bottom and Top live in other layers, so Full leaves them visible and hides just A and B, which
// share its layer.
TEST_F(UIManagerTest, FullScreenHidesOnlyWhatIsBelowItInItsOwnLayer) {
  UIBase* bottom = ui().OpenUI("Bottom");
  UIBase* a = ui().OpenUI("A");
  UIBase* b = ui().OpenUI("B");
  UIBase* top = ui().OpenUI("Top");
  UIBase* full = ui().OpenUI("Full");
  EXPECT_TRUE(Shown(full));
  EXPECT_FALSE(Shown(a));
  EXPECT_FALSE(Shown(b));
  EXPECT_TRUE(Shown(bottom));
  EXPECT_TRUE(Shown(top));

  // Raising a covered screen above the full-screen one shows it again.
  ui().OpenUI("A");
  // The layer now runs B, Full, A: A is above the cover and visible, B is still beneath it.
  EXPECT_TRUE(Shown(a));
  EXPECT_TRUE(Shown(full));
  EXPECT_FALSE(Shown(b));

  ui().CloseUI("Full");
  EXPECT_TRUE(Shown(a));
  EXPECT_TRUE(Shown(b));
  EXPECT_TRUE(Shown(bottom));
}

// One layer up means 1000 more in sorting order and 5000 less in z, so order and depth agree on
// which layer is in front.
TEST_F(UIManagerTest, LayersStartAtTheirOwnOrdersAndDepths) {
  const struct {
    const char* name;
    int order;
    float z;
  } cases[] = {
      {"Bottom", 1000, 5000.f}, {"A", 2000, 0.f}, {"Top", 3000, -5000.f}, {"Sys", 4000, -10000.f}};
  for (const auto& c : cases) {
    UIBase* screen = ui().OpenUI(c.name);
    ASSERT_NE(screen, nullptr) << c.name;
    EXPECT_EQ(screen->SortingOrder(), c.order) << c.name;
    EXPECT_FLOAT_EQ(Z(screen), c.z) << c.name;
  }
}

// Both screens get the dimmed background, but the tap closes just the one whose background has
// ClickClose set.
TEST_F(UIManagerTest, TappingTheDimmedBackgroundClosesOnlyTypeModel) {
  const struct {
    const char* name;
    bool closes;
  } cases[] = {{"Model", true}, {"ModelStay", false}};
  for (const auto& c : cases) {
    UIBase* screen = ui().OpenUI(c.name);
    ASSERT_NE(screen, nullptr);
    // The background must be the first child so that it is drawn behind the rest of the screen.
    engine::GameObject* bg = screen->GetGameObject().Child(0);
    ASSERT_EQ(bg->Name(), "modelBG") << c.name;
    EXPECT_EQ(bg->GetComponent<UIModelBG>()->ClickClose(), c.closes);
    auto* group = screen->Frame()->GetComponent<engine::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    // The frame starts invisible; the fade has not had a frame to run yet.
    EXPECT_FLOAT_EQ(group->alpha, 0.f);
    Frames(2);  // fades: frame in over 0.1 s, background to a quarter over 0.4 s
    EXPECT_FLOAT_EQ(group->alpha, 1.f);
    EXPECT_FLOAT_EQ(bg->GetComponent<engine::Image>()->GetColor().a, 0.25f);

    // Small 0.05 s steps keep the following taps within the fade-out, where a normal 0.25 s frame
    // would jump past it.
    Handle handle(screen);
    TapAt(540.f, 960.f, 0.05f);
    // The manager forgets the screen as soon as it is tapped, although the object lives on until
    // the fade ends.
    EXPECT_EQ(ui().CheckUI(c.name), !c.closes) << c.name;
    if (c.closes) {
      // It fades out before it goes.
      EXPECT_TRUE(handle);
      // Input is cut off during the fade, which is why the second tap cannot close it twice.
      EXPECT_FALSE(group->interactable);
      TapAt(540.f, 960.f, 0.05f);  // a second tap while fading changes nothing
      EXPECT_TRUE(handle);
      EXPECT_LT(group->alpha, 1.f);
      EXPECT_EQ(std::count(CountingUI::journal.begin(), CountingUI::journal.end(),
                           std::string("close ") + c.name),
                1);
      Frames(1);
      EXPECT_FALSE(handle);
    }
    // ModelStay is still open here, and its removal must be finished before the world is used
    // again.
    ui().CloseAllUI();
    Frames(2);
  }
}

// A guide screen gets its own background in place of the dimmed one, not in addition to it.
TEST_F(UIManagerTest, GuideScreensGetTheGuideBackgroundFirst) {
  UIBase* guide = ui().OpenUI("Guide");
  ASSERT_NE(guide, nullptr);
  EXPECT_EQ(guide->GetGameObject().Child(0)->Name(), "guideBG");
  EXPECT_EQ(guide->GetGameObject().Find("modelBG"), nullptr);
}

// The language is set before the screen opens, so this checks the font given at opening: cn has
// its own, the other three cases share one.
TEST_F(UIManagerTest, TextsTakeTheLanguageFontUnlessTaggedCustomFont) {
  const struct {
    LanguageType language;
    const char* font;
  } cases[] = {{LanguageType::cn, "Fonts/font_cn"},
               {LanguageType::en, "Fonts/font_eu"},
               {LanguageType::jp, "Fonts/font_eu"},
               {LanguageType::tcn, "Fonts/font_eu"}};
  for (const auto& c : cases) {
    TextManager::SetLanguageType(c.language);
    UIBase* screen = ui().OpenUI("Fonts");
    ASSERT_NE(screen, nullptr);
    const engine::GameObject& go = screen->GetGameObject();
    EXPECT_EQ(go.Find("Plain")->GetComponent<engine::Text>()->Font(), c.font);
    EXPECT_EQ(go.Find("Hidden")->GetComponent<engine::Text>()->Font(), c.font);
    EXPECT_EQ(go.Find("Logo")->GetComponent<engine::Text>()->Font(), "Fonts/logo");
    // Closed so that the next case builds a new screen under its own language instead of raising
    // this one.
    ui().CloseUI("Fonts");
  }
}

// Covers a parked screen and an open one in the same language change, from the fixture's en to cn.
TEST_F(UIManagerTest, ChangingTheLanguageRefontsOpenAndParkedScreens) {
  UIBase* open = ui().OpenUI("Fonts");
  ASSERT_NE(open, nullptr);
  ui().CacheAllUI();
  UIBase* sys = ui().OpenUI("Sys");
  // This text is added after the screen was opened and given another font first, so it can end up
  // with the right one just through the language change.
  engine::GameObject* label = engine::GameObject::CreateUI("Late", &sys->GetGameObject());
  auto& late = label->AddComponent<engine::Text>();
  late.SetFont("Fonts/other");
  TextManager::SetLanguageType(LanguageType::cn);
  const engine::GameObject& go = open->GetGameObject();
  EXPECT_EQ(go.Find("Plain")->GetComponent<engine::Text>()->Font(), "Fonts/font_cn");
  EXPECT_EQ(go.Find("Hidden")->GetComponent<engine::Text>()->Font(), "Fonts/font_cn");
  EXPECT_EQ(go.Find("Logo")->GetComponent<engine::Text>()->Font(), "Fonts/logo");
  EXPECT_EQ(late.Font(), "Fonts/font_cn");
}

// The second tip is made 2 frames after the first. After 4 more the first has lived 6 frames and
// is still there; one more removes it. The second, then 5 frames old, outlasts the next frame and
// goes in the one after.
TEST_F(UIManagerTest, TipsOverlapAndEachGoesOneAndAHalfSecondsAfterItsCreation) {
  // Frames are 0.25 s: a tip lives through 6 frames (1.5 s) and goes in the 7th.
  engine::Handle<TipMessageUI> first = UIManager::ShowTip("one");
  ASSERT_TRUE(first);
  EXPECT_EQ(first->msgTxt()->GetText(), "one");
  EXPECT_EQ(first->msgTxt()->Font(), "Fonts/font_eu");
  Frames(2);
  engine::Handle<TipMessageUI> second = UIManager::ShowTip("two");
  ASSERT_TRUE(second);
  for (const auto& tip : {first, second}) {
    // Tips sit directly under the canvas node with a fixed order, above the 4000 at which the
    // system layer starts, and not in a layer's stack.
    EXPECT_EQ(tip->GetComponent<engine::Canvas>()->SortingOrder(), 5000);
    EXPECT_FLOAT_EQ(tip->GetTransform().LocalPosition().z, -3000.f);
    EXPECT_EQ(tip->GetGameObject().Parent(), ui().CanvasNode());
  }
  // A new tip neither moves nor replaces the one already showing.
  EXPECT_EQ(first->GetTransform().LocalPosition(), second->GetTransform().LocalPosition());
  Frames(4);
  EXPECT_TRUE(first);
  Frames(1);
  EXPECT_FALSE(first);
  EXPECT_TRUE(second);
  Frames(1);
  EXPECT_TRUE(second);
  Frames(1);
  EXPECT_FALSE(second);
}

// Parked screens stay alive but hidden and count as not open, so opening A meanwhile builds a
// second A. On restoring, the newer A wins and the parked one is closed.
TEST_F(UIManagerTest, ParkingHidesAllButTheSystemLayerAndRestoringSkipsReopenedScreens) {
  UIBase* bottom = ui().OpenUI("Bottom");
  UIBase* a = ui().OpenUI("A");
  UIBase* b = ui().OpenUI("B");
  UIBase* top = ui().OpenUI("Top");
  UIBase* sys = ui().OpenUI("Sys");
  Handle parkedA(a);

  // Goes through the scene-change hooks, so their wiring to UIManager is tested as well.
  LoadManager::Hooks hooks;
  UIManager::FillSceneChangeHooks(hooks);
  hooks.parkScreens();
  EXPECT_TRUE(ui().HasCachedUI);
  for (const char* name : {"Bottom", "A", "B", "Top"}) EXPECT_FALSE(ui().CheckUI(name)) << name;
  for (UIBase* parked : {bottom, a, b, top}) EXPECT_FALSE(Shown(parked));
  EXPECT_TRUE(ui().CheckUI("Sys"));
  EXPECT_TRUE(Shown(sys));
  EXPECT_TRUE(ui().Stack(UIStackIndex::StackNormal).m_UIList.empty());

  UIBase* freshA = ui().OpenUI("A");
  ASSERT_NE(freshA, a);
  // Emptied so that what follows is the work of restoring alone: one close for the parked A, and
  // no second OnOpen for the screens that come back.
  CountingUI::journal.clear();
  hooks.restoreScreens();
  EXPECT_FALSE(ui().HasCachedUI);
  EXPECT_EQ(CountingUI::journal, std::vector<std::string>{"close A"});
  EXPECT_EQ(ui().GetUI("A"), freshA);
  EXPECT_EQ(ui().GetUI("B"), b);
  EXPECT_EQ(ui().GetUI("Bottom"), bottom);
  EXPECT_EQ(ui().GetUI("Top"), top);
  for (UIBase* restored : {bottom, b, top}) EXPECT_TRUE(Shown(restored));
  // Restored screens are put on top of those opened in the meantime, so B lands above the new A.
  const std::vector<std::uint32_t> normal = {freshA->ID, b->ID};
  EXPECT_EQ(ui().Stack(UIStackIndex::StackNormal).m_UIList, normal);
  Frames(1);
  EXPECT_FALSE(parkedA);
}

// Two different failures: there is no asset at all, or the asset exists but carries no screen
// component.
TEST_F(UIManagerTest, MissingScreensOpenNothingAndSayWhy) {
  const struct {
    const char* name;
    const char* message;
  } cases[] = {{"Nope", "UIManager: no screen asset System/UI/Nope"},
               {"NoScreen", "UIManager: the asset System/UI/NoScreen has no screen component"}};
  for (const auto& c : cases) {
    // Created inside the loop, so one case's message cannot satisfy the next.
    engine::LogCapture capture;
    EXPECT_EQ(ui().OpenUI(c.name), nullptr);
    EXPECT_TRUE(capture.Contains(c.message)) << c.name;
    EXPECT_FALSE(ui().CheckUI(c.name));
  }
  EXPECT_TRUE(ui().Stack(UIStackIndex::StackNormal).m_UIList.empty());
  Frames(1);
  // The object built from the asset without a screen must not be left behind under the canvas.
  EXPECT_EQ(ui().CanvasNode()->FindDeep("NoScreen"), nullptr);
}

TEST_F(UIManagerTest, CloseAllClosesEveryScreenAndEmptiesTheLayers) {
  Handle a(ui().OpenUI("A"));
  Handle top(ui().OpenUI("Top"));
  ui().CloseAllUI();
  EXPECT_FALSE(ui().CheckUI("A"));
  EXPECT_FALSE(ui().CheckUI("Top"));
  for (int i = 0; i < kUIStackCount; ++i)
    EXPECT_TRUE(ui().Stack(static_cast<UIStackIndex>(i)).m_UIList.empty());
  // Sorted because the order in which layers are closed is not part of what is checked.
  std::sort(CountingUI::journal.begin(), CountingUI::journal.end());
  EXPECT_EQ(CountingUI::journal,
            (std::vector<std::string>{"close A", "close Top", "open A", "open Top"}));
  Frames(1);
  EXPECT_FALSE(a);
  EXPECT_FALSE(top);
}

// Entry 7 holds a literal backslash and n. The bound label shows it as a real line break, while
// TextManager::GetText still returns the raw text. The open label follows a language change
// without being reopened.
TEST_F(UIManagerTest, BoundTextsBreakLinesAndFollowTheLanguage) {
  UIBase* screen = ui().OpenUI("Binder");
  ASSERT_NE(screen, nullptr);
  auto* label = screen->GetGameObject().Find("Label")->GetComponent<engine::Text>();
  EXPECT_EQ(label->GetText(), "line one\nline two");
  TextManager::SetLanguageType(LanguageType::cn);
  EXPECT_EQ(label->GetText(), "第一行\n第二行");
  EXPECT_EQ(TextManager::GetText(7), "第一行\\n第二行");
}

TEST_F(UIManagerTest, PopInfoSendsTheFloatingNotice) {
  // The start values differ from the expected empty string and 0, so both must really have been
  // delivered.
  std::string msg1 = "unset", msg2 = "unset";
  int arg1 = -1;
  struct Receiver {
    std::string* msg1;
    std::string* msg2;
    int* arg1;
    void On(MsgData& data) {
      *msg1 = data.msg1;
      *msg2 = data.msg2;
      *arg1 = data.arg1;
    }
  } receiver{&msg1, &msg2, &arg1};
  MsgManager::Instance().AddObserver(MsgDefine::INFO_SEND_POPINFO,
                                     MsgHandler(&receiver, &Receiver::On));
  UIManager::PopInfo("gold +5");
  EXPECT_EQ(msg1, "gold +5");
  EXPECT_EQ(msg2, "");
  EXPECT_EQ(arg1, 0);
}

// The last two ratios lie close around the switch: 1200/1920 is 0.625 and matches height,
// 1000/1610 is about 0.621 and matches width.
TEST_F(UIManagerTest, ScalerMatchesHeightOnWideScreensAndWidthOnTallOnes) {
  const struct {
    float w, h;
    float match;
    bool matchHeight;
  } cases[] = {{1080.f, 1920.f, 0.f, false},
               {1200.f, 1920.f, 1.f, true},
               {1536.f, 2048.f, 1.f, true},
               {1000.f, 1610.f, 0.f, false}};
  auto* scaler = ui().CanvasNode()->GetComponent<engine::CanvasScaler>();
  ASSERT_NE(scaler, nullptr);
  for (const auto& c : cases) {
    engine::Screen::SetSize({c.w, c.h});
    // Called by hand so that the scaler is judged right after the size changes, without running a
    // frame.
    ui().AdaptAspect();
    EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight, c.match) << c.w << "x" << c.h;
    EXPECT_EQ(ui().IsMatchHeight(), c.matchHeight) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(ui().matchHeightScale, 1.f);
  }
}

// The world origin lands on the parent's local origin. The point (0, 1, 2) comes out 2 units right
// and 1 unit up, each multiplied by the camera's pixels per unit.
TEST_F(UIManagerTest, WorldPointsLandInTheParentsLocalSpace) {
  engine::GameObject* camObject = engine::GameObject::Create("Main Camera");
  camObject->SetTag("MainCamera");
  auto& camera = camObject->AddComponent<engine::Camera>();
  engine::RectTransform* parent = ui().CanvasNode()->GetRectTransform();
  const engine::Vec2 centre = UIUtils::TransPointWorldToUI(parent, {0.f, 0.f, 0.f});
  EXPECT_NEAR(centre.x, 0.f, 1e-3f);
  EXPECT_NEAR(centre.y, 0.f, 1e-3f);
  // World z runs to the right, y up.
  const float ppu = camera.PixelsPerUnit();
  const engine::Vec2 p = UIUtils::TransPointWorldToUI(parent, {0.f, 1.f, 2.f});
  EXPECT_NEAR(p.x, 2.f * ppu, 1e-2f);
  EXPECT_NEAR(p.y, 1.f * ppu, 1e-2f);
}

}  // namespace
}  // namespace vornel::test

namespace vornel::test {
namespace {

// Uses UiWorld directly, so it forms a suite of its own and the bundles are built again for it. A
// handler left on the bus would call into a freed screen, so the subscription has to end with the
// object even when OnClose never runs.
TEST_F(UiWorld, AScreenFreedWithoutClosingTakesItsBusSubscriptionsWithIt) {
  auto* a = dynamic_cast<CountingUI*>(ui().OpenUI("A"));
  ASSERT_NE(a, nullptr);
  MsgManager::Instance().AddObserver("TEST_PING", MsgHandler(a, &CountingUI::OnPing));
  MsgManager::Instance().SendMessage("TEST_PING");
  EXPECT_EQ(CountingUI::journal.back(), "ping A");
  // The scene goes with the screen still open (a shutdown, a torn-down scene): no close call.
  engine::SceneManager::Reset();
  // Checked before sending again: with no observer left, the second message reaches nobody and the
  // journal keeps its single ping.
  EXPECT_EQ(MsgManager::Instance().ObserverCount("TEST_PING"), 0u);
  MsgManager::Instance().SendMessage("TEST_PING");
  EXPECT_EQ(std::count(CountingUI::journal.begin(), CountingUI::journal.end(), "ping A"), 1);
}

}  // namespace
}  // namespace vornel::test
