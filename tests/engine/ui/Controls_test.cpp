/*
 * Drives buttons, toggles, sliders and scroll views with simulated pointer input, the way a
 * running application would receive it. A test builds a canvas and places images at fixed
 * rectangles, adds a control to an image, feeds in pointer events and steps the application.
 * Callbacks and logs then show what each control made of the input. Positions are in screen units
 * measured from the bottom left, on a screen 1080 wide and 1920 high. The order of events matters:
 * a press has to come before the moves and the release that belong to it.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace engine::testing {
namespace {

using ControlsTest = UiTest;

// Notes every pointer event it gets as "<object>.<event>".
class EventLog : public Behaviour,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler,
                 public IPointerEnterHandler,
                 public IPointerExitHandler {
 public:
  // The log is borrowed from the test and must outlive this component.
  explicit EventLog(std::vector<std::string>* log) : m_log(log) {}
  void OnPointerDown(PointerEventData&) override { Note("down"); }
  void OnPointerUp(PointerEventData&) override { Note("up"); }
  void OnPointerClick(PointerEventData&) override { Note("click"); }
  void OnBeginDrag(PointerEventData&) override { Note("begin"); }
  void OnDrag(PointerEventData&) override { Note("drag"); }
  void OnEndDrag(PointerEventData&) override { Note("end"); }
  void OnPointerEnter(PointerEventData&) override { Note("enter"); }
  void OnPointerExit(PointerEventData&) override { Note("exit"); }

 private:
  // The object's name is put in front so that events of several objects can share one log and
  // still be told apart.
  void Note(const char* what) { m_log->push_back(GetGameObject().Name() + "." + what); }
  std::vector<std::string>* m_log;
};

// The button covers x 100 to 300 and y 100 to 200, and the tests choose their tap points from
// that. The counter is held by pointer in the listener, so it must live as long as the button can
// be clicked.
Button* MakeButton(UiTest& t, GameObject* parent, const std::string& name, int* clicks) {
  Image* image = t.MakeImage(parent, name, 100, 100, 200, 100);
  auto& button = image->GetGameObject().AddComponent<Button>();
  button.onClick.AddListener([clicks] { ++*clicks; });
  return &button;
}

TEST_F(ControlsTest, ButtonClicksThroughTheFramePath) {
  GameObject* canvas = MakeCanvas("C", 0);
  int clicks = 0;
  MakeButton(*this, canvas, "Ok", &clicks);
  TapAt(150, 150);
  EXPECT_EQ(clicks, 1);
  TapAt(350, 150);  // beside it
  EXPECT_EQ(clicks, 1);
  // A label on top without raycastTarget does not steal the click.
  Image* label = MakeImage(canvas, "Label", 100, 100, 200, 100);
  // The label is created later and lies over the button, so without this it would be hit first and
  // the button would miss the tap.
  label->raycastTarget = false;
  TapAt(150, 150);
  EXPECT_EQ(clicks, 2);
}

TEST_F(ControlsTest, ButtonIgnoresClicksWhenLocked) {
  GameObject* canvas = MakeCanvas("C", 0);
  int clicks = 0;
  Button* button = MakeButton(*this, canvas, "Ok", &clicks);
  button->SetInteractable(false);
  TapAt(150, 150);
  EXPECT_EQ(clicks, 0);
  button->SetInteractable(true);
  // The button itself is interactable again here; a locked group on an ancestor is enough to block
  // it.
  canvas->AddComponent<CanvasGroup>().interactable = false;
  TapAt(150, 150);
  EXPECT_EQ(clicks, 0);
  canvas->GetComponent<CanvasGroup>()->interactable = true;
  TapAt(150, 150);
  EXPECT_EQ(clicks, 1);
}

TEST_F(ControlsTest, AnOverlayOnTopTakesTheClick) {
  GameObject* low = MakeCanvas("Low", 0);
  GameObject* high = MakeCanvas("High", 1);
  int clicks = 0;
  MakeButton(*this, low, "Ok", &clicks);
  // The image is fully transparent and still takes the tap, because being hit depends on its
  // rectangle and canvas order, not on its colour.
  MakeImage(high, "Blocker", 0, 0, 1080, 1920, Color::Clear());
  TapAt(150, 150);
  EXPECT_EQ(clicks, 0);
}

TEST_F(ControlsTest, PressAndReleaseOnDifferentObjectsIsNoClick) {
  GameObject* canvas = MakeCanvas("C", 0);
  int clicks = 0;
  MakeButton(*this, canvas, "Ok", &clicks);
  PointerAt(InputEvent::Type::PointerDown, 150, 150);
  // Nothing lies at this point, so the release does not hit the pressed button.
  PointerAt(InputEvent::Type::PointerMove, 500, 500);
  PointerAt(InputEvent::Type::PointerUp, 500, 500);
  app.Step();
  EXPECT_EQ(clicks, 0);
}

TEST_F(ControlsTest, DragOwnedByAParentCancelsTheChildsPress) {
  GameObject* canvas = MakeCanvas("C", 0);
  Image* list = MakeImage(canvas, "List", 0, 0, 1000, 1000);
  list->GetGameObject().AddComponent<EventLog>(&log);
  Image* item = MakeImage(&list->GetGameObject(), "Item", 0, 0, 500, 500);
  // The item takes presses and clicks but not drags; its parent drags.
  struct Pressable : Behaviour, IPointerDownHandler, IPointerUpHandler, IPointerClickHandler {
    std::vector<std::string>* log;
    void OnPointerDown(PointerEventData&) override { log->push_back("Item.down"); }
    void OnPointerUp(PointerEventData&) override { log->push_back("Item.up"); }
    void OnPointerClick(PointerEventData&) override { log->push_back("Item.click"); }
  };
  // The log pointer has no initial value, so it must be set before the first event arrives.
  item->GetGameObject().AddComponent<Pressable>().log = &log;
  PointerAt(InputEvent::Type::PointerDown, 100, 100);
  PointerAt(InputEvent::Type::PointerMove, 104, 100);  // under the threshold: no drag yet
  PointerAt(InputEvent::Type::PointerMove, 100, 160);
  PointerAt(InputEvent::Type::PointerUp, 100, 160);
  app.Step();
  // The press goes to the nearest object that handles it, so List gets no down event of its own. A
  // move of 4 stays below the drag threshold; the move to 160 starts List's drag, and as List is
  // not the pressed object, Item receives its up at that moment. It therefore gets neither a click
  // nor a second up at the real release.
  EXPECT_EQ(log, (std::vector<std::string>{"List.enter", "Item.down", "List.begin", "Item.up",
                                           "List.drag", "List.end"}));
}

TEST_F(ControlsTest, EnterAndExitFollowThePointer) {
  GameObject* canvas = MakeCanvas("C", 0);
  Image* a = MakeImage(canvas, "A", 0, 0, 100, 100);
  a->GetGameObject().AddComponent<EventLog>(&log);
  Image* b = MakeImage(canvas, "B", 200, 0, 100, 100);
  b->GetGameObject().AddComponent<EventLog>(&log);
  PointerAt(InputEvent::Type::PointerMove, 50, 50);
  PointerAt(InputEvent::Type::PointerMove, 60, 50);
  PointerAt(InputEvent::Type::PointerMove, 250, 50);
  PointerAt(InputEvent::Type::PointerMove, 500, 50);
  app.Step();
  // The second move stays inside A, so it adds no further enter. Leaving A is reported before
  // entering B, and the last move hits nothing, so B gets just an exit.
  EXPECT_EQ(log, (std::vector<std::string>{"A.enter", "A.exit", "B.enter", "B.exit"}));
}

TEST_F(ControlsTest, ToggleGroupKeepsExactlyOneOn) {
  GameObject* canvas = MakeCanvas("C", 0);
  GameObject* groupObject = GameObject::CreateUI("Tabs", canvas);
  Place(groupObject, 0, 0, 1080, 1920);
  auto& group = groupObject->AddComponent<ToggleGroup>();
  std::vector<Toggle*> toggles;
  std::vector<std::string> changes;
  for (int i = 0; i < 3; ++i) {
    Image* img =
        MakeImage(groupObject, "Tab" + std::to_string(i), 100.f + 200.f * i, 100, 150, 100);
    Image* check = MakeImage(&img->GetGameObject(), "Check", 0, 0, 20, 20);
    auto& t = img->GetGameObject().AddComponent<Toggle>();
    // Toggles start switched on, so each is turned off silently before joining the group. This
    // leaves none on, and the group then has to pick one itself.
    t.SetIsOn(false, false);
    t.SetCheckGraphic(check);
    t.SetGroup(&group);
    // The index is captured by value since the loop variable changes, while the list of changes is
    // shared by reference.
    t.onValueChanged.AddListener(
        [&changes, i](bool on) { changes.push_back(std::to_string(i) + (on ? "+" : "-")); });
    toggles.push_back(&t);
  }
  app.Step();  // Start: the group turns its first toggle on
  EXPECT_TRUE(toggles[0]->IsOn());
  // The tabs start at x 100, 300 and 500 and are 150 wide, so 520 falls into the third.
  TapAt(520, 150);  // tab 2
  EXPECT_FALSE(toggles[0]->IsOn());
  EXPECT_TRUE(toggles[2]->IsOn());
  EXPECT_TRUE(toggles[2]->CheckGraphic()->Enabled());
  EXPECT_FALSE(toggles[0]->CheckGraphic()->Enabled());
  TapAt(520, 150);  // the one that is on stays on
  EXPECT_TRUE(toggles[2]->IsOn());
  // The old toggle reports off before the new one reports on, and the tap on the toggle already on
  // reports nothing.
  EXPECT_EQ(changes, (std::vector<std::string>{"0+", "0-", "2+"}));

  // Once switching off is allowed, the same tap that had no effect before turns the last toggle
  // off.
  group.allowSwitchOff = true;
  TapAt(520, 150);
  EXPECT_FALSE(group.AnyTogglesOn());
}

TEST_F(ControlsTest, ToggleWithoutGroupFlips) {
  GameObject* canvas = MakeCanvas("C", 0);
  Image* img = MakeImage(canvas, "Sound", 100, 100, 100, 100);
  auto& t = img->GetGameObject().AddComponent<Toggle>();
  int heard = 0;
  t.onValueChanged.AddListener([&](bool) { ++heard; });
  TapAt(150, 150);
  EXPECT_FALSE(t.IsOn());
  TapAt(150, 150);
  EXPECT_TRUE(t.IsOn());
  // The second argument suppresses the notification, so the count stays at the two taps.
  t.SetIsOn(false, false);
  EXPECT_EQ(heard, 2);
}

struct SliderCase {
  Slider::Direction direction;
  Vec2 press;
  bool whole;
  float expected;
};

// Combines the fixture with a case parameter, so each case runs as a test of its own with a fresh
// scene.
class SliderCases : public UiTest, public ::testing::WithParamInterface<SliderCase> {};

TEST_P(SliderCases, PressSetsTheValueAlongTheTrack) {
  const auto& c = GetParam();
  GameObject* canvas = MakeCanvas("C", 0);
  // The track spans 100 to 500 on both axes, so a press lies at (coordinate - 100) / 400 of its
  // length, whichever axis the direction uses.
  Image* track = MakeImage(canvas, "Slider", 100, 100, 400, 400);
  auto& slider = track->GetGameObject().AddComponent<Slider>();
  slider.direction = c.direction;
  slider.SetRange(0.f, 10.f);
  slider.SetWholeNumbers(c.whole);
  TapAt(c.press.x, c.press.y);
  EXPECT_FLOAT_EQ(slider.Value(), c.expected);
}

using D = Slider::Direction;
// At x 200 the press is a quarter along, giving 2.5 of 10, or 7.5 when counted from the right. At
// x 230 the value is 0.325 * 10 = 3.25, rounded to 3 in whole numbers. At x 499 it is 399 / 400 *
// 10 = 9.975, which shows that the last unit does not snap to the maximum.
INSTANTIATE_TEST_SUITE_P(Directions, SliderCases,
                         ::testing::Values(SliderCase{D::LeftToRight, {200, 300}, false, 2.5f},
                                           SliderCase{D::RightToLeft, {200, 300}, false, 7.5f},
                                           SliderCase{D::BottomToTop, {300, 400}, false, 7.5f},
                                           SliderCase{D::TopToBottom, {300, 400}, false, 2.5f},
                                           SliderCase{D::LeftToRight, {230, 300}, true, 3.f},
                                           SliderCase{D::LeftToRight, {499, 300}, false, 9.975f}));

TEST_F(ControlsTest, SliderDragMovesValueAndFill) {
  GameObject* canvas = MakeCanvas("C", 0);
  Image* track = MakeImage(canvas, "Slider", 100, 100, 400, 40);
  Image* fill = MakeImage(&track->GetGameObject(), "Fill", 0, 0, 0, 0);
  auto& slider = track->GetGameObject().AddComponent<Slider>();
  slider.SetFillRect(fill->Rect());
  std::vector<float> heard;
  slider.onValueChanged.AddListener([&](float v) { heard.push_back(v); });
  // The press at the very start gives 0, which is the current value, so no change is reported for
  // it.
  PointerAt(InputEvent::Type::PointerDown, 100, 120);
  PointerAt(InputEvent::Type::PointerMove, 300, 120);
  PointerAt(InputEvent::Type::PointerMove, 900, 120);  // past the end: clamped
  PointerAt(InputEvent::Type::PointerUp, 900, 120);
  app.Step();
  // The move to 300 gives (300 - 100) / 400 = 0.5, and the one to 900 is held at 1.
  EXPECT_EQ(heard, (std::vector<float>{0.5f, 1.f}));
  EXPECT_FLOAT_EQ(fill->Rect()->AnchorMax().x, 1.f);
  slider.SetValue(0.25f, false);
  // The right anchor of the fill equals the value, and it follows even when the change is not
  // announced.
  EXPECT_FLOAT_EQ(fill->Rect()->AnchorMax().x, 0.25f);
  EXPECT_EQ(heard.size(), 2u);
}

class ScrollTest : public UiTest {
 protected:
  void SetUp() override {
    GameObject* canvas = MakeCanvas("C", 0);
    Image* view = MakeImage(canvas, "View", 0, 0, 400, 400);
    scroll = &view->GetGameObject().AddComponent<ScrollRect>();
    GameObject* content = GameObject::CreateUI("Content", &view->GetGameObject());
    // Anchored to the top of the view, 1000 tall.
    RectTransform* rt = content->GetRectTransform();
    // With anchors and pivot on the top edge, the content's y is 0 at the top of the list and
    // grows as the list moves up. The content is 1000 tall in a view of 400, so 600 is the far
    // end.
    rt->SetAnchorMin({0.f, 1.f});
    rt->SetAnchorMax({1.f, 1.f});
    rt->SetPivot({0.5f, 1.f});
    rt->SetSizeDelta({0.f, 1000.f});
    content->AddComponent<Image>();
    scroll->SetContent(rt);
    scroll->horizontal = false;
    // Without inertia the content does not glide on after a release, so the positions can be
    // compared exactly.
    scroll->inertia = false;
  }
  float ContentY() { return scroll->Content()->AnchoredPosition().y; }
  ScrollRect* scroll = nullptr;
};

TEST_F(ScrollTest, ClampedDragStopsAtBothEnds) {
  scroll->movementType = ScrollRect::MovementType::Clamped;
  EXPECT_FLOAT_EQ(scroll->NormalizedPosition().y, 1.f);  // at the top
  PointerAt(InputEvent::Type::PointerDown, 200, 100);
  // The whole 300 counts, including the part needed to pass the drag threshold. The pointer stays
  // down across the step, and the next move continues the same drag.
  PointerAt(InputEvent::Type::PointerMove, 200, 400);  // drag up by 300
  app.Step();
  EXPECT_FLOAT_EQ(ContentY(), 300.f);
  PointerAt(InputEvent::Type::PointerMove, 200, 1500);  // far beyond: 600 is the end
  PointerAt(InputEvent::Type::PointerUp, 200, 1500);
  app.Step();
  EXPECT_FLOAT_EQ(ContentY(), 600.f);
  EXPECT_FLOAT_EQ(scroll->NormalizedPosition().y, 0.f);
  PointerAt(InputEvent::Type::PointerDown, 200, 300);
  // The drag goes on although the pointer has left the view, and 600 - 2300 is held at 0.
  PointerAt(InputEvent::Type::PointerMove, 200, -2000);
  PointerAt(InputEvent::Type::PointerUp, 200, -2000);
  app.Step();
  EXPECT_FLOAT_EQ(ContentY(), 0.f);
}

TEST_F(ScrollTest, WheelScrollsAndIsClamped) {
  scroll->movementType = ScrollRect::MovementType::Elastic;
  InputEvent wheel;
  wheel.type = InputEvent::Type::Wheel;
  wheel.x = 200;
  // Events pushed straight into the window count y from the top, so 1920 - 200 puts the pointer
  // 200 above the bottom, inside the view.
  wheel.y = 1920.f - 200;
  wheel.wheelY = -2.f;  // wheel down: content moves up
  window.Push(wheel);
  app.Step();
  EXPECT_FLOAT_EQ(ContentY(), 2 * ScrollRect::kWheelStep);
  // Scrolling back by 50 steps from 2 would end far above the top; the wheel stops at 0 even in
  // elastic mode, where a drag may overshoot.
  wheel.wheelY = 50.f;
  window.Push(wheel);
  app.Step();
  EXPECT_FLOAT_EQ(ContentY(), 0.f);
}

TEST_F(ScrollTest, ElasticOvershootSpringsBack) {
  scroll->movementType = ScrollRect::MovementType::Elastic;
  PointerAt(InputEvent::Type::PointerDown, 200, 300);
  PointerAt(InputEvent::Type::PointerMove, 200, 100);  // pull down past the top
  app.Step();
  const float pulled = ContentY();
  EXPECT_LT(pulled, 0.f);
  EXPECT_GT(pulled, -200.f);  // the rubber band gives less than the pointer moved
  PointerAt(InputEvent::Type::PointerUp, 200, 100);
  // With inertia off, the return to 0 comes from the spring alone; it approaches gradually, hence
  // the many steps and the tolerance.
  for (int i = 0; i < 120; ++i) app.Step();
  EXPECT_NEAR(ContentY(), 0.f, 0.5f);
}

TEST_F(ScrollTest, ButtonInsideAListStillClicksWithoutDrag) {
  int clicks = 0;
  Button* b = MakeButton(*this, &scroll->Content()->GetGameObject(), "Row", &clicks);
  Place(&b->GetGameObject(), 0, 0, 400, 100);
  // The row sits at the content's bottom-left; bring it into view first.
  scroll->SetNormalizedPosition({0.f, 0.f});
  // With the list at its end, the content's bottom lies on the view's bottom, so the row covers y
  // 0 to 100.
  TapAt(200, 50);
  EXPECT_EQ(clicks, 1);
  PointerAt(InputEvent::Type::PointerDown, 200, 50);
  PointerAt(InputEvent::Type::PointerMove, 200, 120);
  // The pointer returns to the row before the release, so press and release hit the same button;
  // only the drag in between prevents the click.
  PointerAt(InputEvent::Type::PointerMove, 200, 50);
  PointerAt(InputEvent::Type::PointerUp, 200, 50);
  app.Step();
  EXPECT_EQ(clicks, 1);  // the list took the drag: no click
}

}  // namespace
}  // namespace engine::testing
