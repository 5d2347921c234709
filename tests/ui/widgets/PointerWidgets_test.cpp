// Widgets that react to the pointer, played through the UI driver as a player would.
#include <gtest/gtest.h>

#include "engine/driver/UiDriver.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiFixture.h"
#include "ui/widgets/EventThroughView.h"
#include "ui/widgets/LongTouchOrClickButton.h"
#include "ui/widgets/ModelRotationView.h"
#include "ui/widgets/SliderButton.h"
#include "ui/widgets/UIButtonEffect.h"

namespace vornel::test {
namespace {

using engine::GameObject;
using engine::testing::UiTest;

// Notes the drag events an object gets.
class DragLog : public engine::Behaviour,
                public engine::IBeginDragHandler,
                public engine::IDragHandler,
                public engine::IEndDragHandler {
 public:
  std::vector<std::string>* log = nullptr;
  void OnBeginDrag(engine::PointerEventData&) override { log->push_back("begin"); }
  void OnDrag(engine::PointerEventData&) override {}
  void OnEndDrag(engine::PointerEventData&) override { log->push_back("end"); }
};

class PointerWidgetsTest : public UiTest {
 public:
  PointerWidgetsTest() {
    canvas = MakeCanvas("Canvas", 0);
    engine::Image* image = MakeImage(canvas, "Ok", 100, 100, 200, 100);
    button = &image->GetGameObject().AddComponent<engine::Button>();
    button->onClick.AddListener([this] { ++clicks; });
    app.SetFixedFrameTime(0.02f);
  }
  // A full-screen pass-through cover over everything.
  lumenra::EventThroughView& Cover() {
    GameObject* overlay = MakeCanvas("Guide", 10);
    engine::Image* cover =
        MakeImage(overlay, "Cover", 0, 0, 1080, 1920, engine::Color{0, 0, 0, 0.5f});
    return cover->GetGameObject().AddComponent<lumenra::EventThroughView>();
  }
  engine::UiDriver driver{app};
  GameObject* canvas = nullptr;
  engine::Button* button = nullptr;
  int clicks = 0;
};

TEST_F(PointerWidgetsTest, AClickOnAPassThroughCoverReachesTheButtonBelowOnce) {
  lumenra::EventThroughView& view = Cover();
  std::vector<std::string> hooks;
  view.PointerClickBefore = [&](GameObject* target, engine::PointerEventData&) {
    hooks.push_back("before " + (target ? target->Name() : std::string("none")));
    return true;
  };
  view.PointerClickAfter = [&](GameObject* target, engine::PointerEventData&) {
    hooks.push_back("after " + (target ? target->Name() : std::string("none")));
    return true;
  };
  ASSERT_TRUE(driver.Tap("Canvas/Ok")) << driver.Error();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(hooks, (std::vector<std::string>{"before Ok", "after Ok"}));
  EXPECT_EQ(view.CurDownGo(), nullptr);
  // A Before hook that says no stops the click.
  view.PointerClickBefore = [](GameObject*, engine::PointerEventData&) { return false; };
  ASSERT_TRUE(driver.Tap("Canvas/Ok"));
  EXPECT_EQ(clicks, 1);
  // While not Active the cover blocks: the driver sees the button covered, and a tap there
  // reaches nothing.
  view.PointerClickBefore = nullptr;
  view.Active = false;
  EXPECT_FALSE(driver.Tap("Canvas/Ok"));
  EXPECT_EQ(driver.Reason(), "Canvas/Ok is covered at (200, 150) by Guide/Cover");
  ASSERT_TRUE(driver.TapAt({200, 150}));
  EXPECT_EQ(clicks, 1);
}

TEST_F(PointerWidgetsTest, ADragThroughTheCoverFromTheButtonToElsewhereDeliversNoClick) {
  lumenra::EventThroughView& view = Cover();
  std::vector<std::string> drags;
  button->GetGameObject().AddComponent<DragLog>().log = &drags;
  ASSERT_TRUE(driver.Drag("Canvas/Ok", {400, 0})) << driver.Error();
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(drags, (std::vector<std::string>{"begin", "end"}));
  EXPECT_FALSE(view.IsDraging());
  // A drag that ends back on the button delivers no click either: a drag was going on.
  ASSERT_TRUE(driver.Drag("Canvas/Ok", {60, 0}));
  EXPECT_EQ(clicks, 0);
  // A drag end its Before hook stops is still over: the next tap passes through.
  view.PointerDragEndBefore = [](GameObject*, engine::PointerEventData&) { return false; };
  ASSERT_TRUE(driver.Drag("Canvas/Ok", {400, 0}));
  EXPECT_EQ(drags.back(), "begin");
  EXPECT_FALSE(view.IsDraging());
  ASSERT_TRUE(driver.Tap("Canvas/Ok"));
  EXPECT_EQ(clicks, 1);
}

TEST_F(PointerWidgetsTest, ALongPressRunsItsActionOnceAndNoClickFollows) {
  engine::Image* image = MakeImage(canvas, "Hold", 500, 100, 200, 100);
  auto& hold = image->GetGameObject().AddComponent<LongTouchOrClickButton>();
  int longs = 0, taps = 0;
  hold.AddListener([&] { ++longs; });
  hold.AddClickListener([&] { ++taps; });
  const struct {
    int ms;
    int longs;
    int taps;
  } cases[] = {{200, 0, 1}, {500, 1, 0}, {1500, 1, 0}, {0, 0, 1}};
  for (const auto& c : cases) {
    longs = taps = 0;
    ASSERT_TRUE(driver.Hold("Canvas/Hold", c.ms)) << driver.Error();
    EXPECT_EQ(longs, c.longs) << c.ms << " ms";
    EXPECT_EQ(taps, c.taps) << c.ms << " ms";
  }
  // A button that cannot be pressed neither long-presses nor clicks.
  hold.SetInteractable(false);
  longs = taps = 0;
  ASSERT_TRUE(driver.Hold("Canvas/Hold", 800));
  EXPECT_EQ(longs + taps, 0);
  hold.SetInteractable(true);
  hold.RemoveAllListeners();
  ASSERT_TRUE(driver.Hold("Canvas/Hold", 800));
  EXPECT_EQ(longs + taps, 0);
}

TEST_F(PointerWidgetsTest, TheSwitchSlidesItsKnobThenFlipsAndIgnoresTapsOnTheWay) {
  engine::Image* track = MakeImage(canvas, "Switch", 100, 400, 300, 100);
  engine::Image* knobImage = MakeImage(&track->GetGameObject(), "Knob", 0, 0, 100, 100);
  knobImage->raycastTarget = false;
  engine::Image* closeImg = MakeImage(&track->GetGameObject(), "Off", 150, 0, 100, 100);
  closeImg->raycastTarget = false;
  auto& toggle = track->GetGameObject().AddComponent<SliderButton>();
  toggle.leftPos = {0, 0};
  toggle.rightPos = {200, 0};
  nlohmann::ordered_json fields = {{"handler", "Knob"}, {"closeImg", "Off"}};
  toggle.Deserialize(fields, engine::FieldContext{});
  std::vector<bool> changes;
  toggle.onValueChanged.AddListener([&](bool on) { changes.push_back(on); });
  toggle.SetIsOn(false);
  EXPECT_TRUE(closeImg->GetGameObject().ActiveSelf());

  ASSERT_TRUE(driver.Tap("Canvas/Switch")) << driver.Error();  // 2 frames of 20 ms
  EXPECT_TRUE(toggle.IsMoving());
  EXPECT_FALSE(toggle.IsOn());
  ASSERT_TRUE(driver.Tap("Canvas/Switch"));  // on the way: ignored
  ASSERT_TRUE(driver.Wait(60));              // 0.1 s after the click, and a frame
  EXPECT_TRUE(toggle.IsOn());
  ASSERT_TRUE(driver.Wait(200));
  EXPECT_EQ(changes, (std::vector<bool>{true}));
  EXPECT_EQ(knobImage->Rect()->AnchoredPosition(), (engine::Vec2{200, 0}));
  EXPECT_FLOAT_EQ(closeImg->GetColor().a, 0.f);  // faded out, still there

  ASSERT_TRUE(driver.Tap("Canvas/Switch"));
  ASSERT_TRUE(driver.Wait(300));
  EXPECT_EQ(changes, (std::vector<bool>{true, false}));
  EXPECT_EQ(knobImage->Rect()->AnchoredPosition(), (engine::Vec2{0, 0}));
  EXPECT_FLOAT_EQ(closeImg->GetColor().a, 1.f);  // faded back in

  toggle.SetIsOn(true);  // set by code: placed at once, no event
  EXPECT_EQ(knobImage->Rect()->AnchoredPosition(), (engine::Vec2{200, 0}));
  EXPECT_FALSE(closeImg->GetGameObject().ActiveSelf());
  EXPECT_EQ(changes.size(), 2u);
}

TEST_F(PointerWidgetsTest, APressedButtonShrinksAndGrowsBackOnRelease) {
  button->GetGameObject().AddComponent<UIButtonEffect>();
  engine::Transform& t = button->GetGameObject().GetTransform();
  // Held: after 0.1 s it is at 0.9.
  PointerAt(engine::InputEvent::Type::PointerDown, 200, 150);
  ASSERT_TRUE(driver.Wait(200));
  EXPECT_FLOAT_EQ(t.LocalScale().x, 0.9f);
  PointerAt(engine::InputEvent::Type::PointerUp, 200, 150);
  ASSERT_TRUE(driver.Wait(200));
  EXPECT_FLOAT_EQ(t.LocalScale().x, 1.f);
  // A quick tap stops the shrink on its way and ends whole.
  ASSERT_TRUE(driver.Tap("Canvas/Ok"));
  ASSERT_TRUE(driver.Wait(200));
  EXPECT_FLOAT_EQ(t.LocalScale().x, 1.f);
  // A button that cannot be pressed does not shrink.
  button->SetInteractable(false);
  PointerAt(engine::InputEvent::Type::PointerDown, 200, 150);
  ASSERT_TRUE(driver.Wait(200));
  EXPECT_FLOAT_EQ(t.LocalScale().x, 1.f);
}

TEST_F(PointerWidgetsTest, DraggingTheTurnerTurnsTheBoundModelAgainstTheDrag) {
  engine::Image* area = MakeImage(canvas, "Turner", 0, 600, 1080, 600);
  auto& turner = area->GetGameObject().AddComponent<ModelRotationView>();
  ASSERT_TRUE(driver.Drag("Canvas/Turner", {90, 0}));  // nothing bound: nothing happens
  GameObject* model = GameObject::Create("Model");
  turner.BindModel(model);
  ASSERT_TRUE(driver.Drag("Canvas/Turner", {90, 0})) << driver.Error();
  const engine::Vec3 euler = model->GetTransform().LocalRotation().EulerAngles();
  EXPECT_NEAR(euler.y, 270.f, 0.01f);  // minus 90 degrees about the vertical axis
  EXPECT_NEAR(euler.x, 0.f, 0.01f);
  engine::Object::Destroy(model);
  ASSERT_TRUE(driver.Drag("Canvas/Turner", {90, 0}));  // the model is gone: no crash
  EXPECT_EQ(turner.Model(), nullptr);
}

}  // namespace
}  // namespace vornel::test
