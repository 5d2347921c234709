// The keyboard and pad focus of the menus over a small hand-made screen: a row and a column of
// buttons, a slider and a dialog that covers some of them.
#include "engine/ui/FocusNavigator.h"

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/platform/Bindings.h"
#include "engine/platform/KeyCodes.h"
#include "engine/services/TempDataDir.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"

namespace engine {
namespace {

class FocusNavigatorTest : public testing::UiTest {
 protected:
  FocusNavigatorTest() {
    canvas = MakeCanvas("Canvas", 0);
    //   A   B   C        (a row at the top)
    //   D                (below A)
    //   E (far below D, off to the right; B is as far up as right of D)
    for (const auto& [name, x, y] : {std::tuple{"A", 100.f, 1500.f},
                                     {"B", 400.f, 1500.f},
                                     {"C", 700.f, 1500.f},
                                     {"D", 100.f, 1200.f},
                                     {"E", 500.f, 500.f}}) {
      MakeImage(canvas, name, x, y, 200.f, 120.f);
      Button& b = Find(name)->AddComponent<Button>();
      b.onClick.AddListener([this, n = std::string(name)] { log.push_back("click " + n); });
    }
    app.Step();
  }
  GameObject* Find(const std::string& name) { return canvas->Find(name); }
  std::string Focused() {
    GameObject* f = events->Focus().Focused();
    return f != nullptr ? f->Name() : "-";
  }
  void Press(std::int32_t code) {
    window.Push(InputEvent::KeyCodePress(code, true));
    window.Push(InputEvent::KeyCodePress(code, false));
    app.Step();
  }
  void Pad(PadButton button) {
    window.PushPad(button, true);
    window.PushPad(button, false);
    app.Step();
  }

  testing::TempDataDir data;
  GameObject* canvas = nullptr;
};

TEST_F(FocusNavigatorTest, TheArrowsGoToTheNearestControlThatWay) {
  Press(KeyCodes::Down);  // the first press shows the focus where it starts
  EXPECT_TRUE(events->Focus().Visible());
  const struct {
    const char* from;
    std::int32_t key;
    const char* to;
  } cases[] = {{"A", KeyCodes::Right, "B"}, {"B", KeyCodes::Right, "C"},
               {"C", KeyCodes::Right, "C"}, {"B", KeyCodes::Left, "A"},
               {"A", KeyCodes::Down, "D"},  {"D", KeyCodes::Up, "A"},
               {"D", KeyCodes::Down, "E"},  {"E", KeyCodes::Up, "B"},
               {"D", KeyCodes::Right, "B"}, {"C", KeyCodes::Down, "E"}};
  for (const auto& c : cases) {
    events->Focus().Focus(Find(c.from));
    Press(c.key);
    EXPECT_EQ(Focused(), c.to) << c.from << " " << KeyCodes::Name(c.key);
  }
}

TEST_F(FocusNavigatorTest, AHeldDPadStepsAgainAfterAMomentAndStopsWhenLetGo) {
  events->Focus().Focus(Find("A"));
  window.PushPad(PadButton::DPadRight, true);
  app.Step();
  EXPECT_EQ(Focused(), "B");
  for (int i = 0; i < 18; ++i) app.Step();  // 0.3 s: not yet
  EXPECT_EQ(Focused(), "B");
  for (int i = 0; i < 12; ++i) app.Step();  // past 0.4 s
  EXPECT_EQ(Focused(), "C");
  window.PushPad(PadButton::DPadRight, false);
  events->Focus().Focus(Find("A"));
  for (int i = 0; i < 60; ++i) app.Step();
  EXPECT_EQ(Focused(), "A");
}

TEST_F(FocusNavigatorTest, ConfirmTapsTheFocusedControlAndThePointerHidesTheFocus) {
  Press(KeyCodes::Return);  // shows the focus, presses nothing yet
  EXPECT_TRUE(log.empty());
  events->Focus().Focus(Find("B"));
  Press(KeyCodes::Return);
  Pad(PadButton::A);
  EXPECT_EQ(log, (std::vector<std::string>{"click B", "click B"}));
  ASSERT_NE(events->Focus().Focused(), nullptr);
  TapAt(150.f, 1550.f);  // a finger on A
  EXPECT_FALSE(events->Focus().Visible());
  EXPECT_EQ(log.back(), "click A");
  GameObject* highlight = events->GetGameObject().Find("FocusHighlight");
  ASSERT_NE(highlight, nullptr);
  EXPECT_FALSE(highlight->ActiveSelf());
}

TEST_F(FocusNavigatorTest, ADialogTakesTheFocusAndGivesItBackWhenItGoes) {
  events->Focus().Focus(Find("D"));
  app.Step();
  // A dialog: a blocker over the whole screen and one button on it.
  GameObject* dialog = MakeCanvas("Dialog", 10);
  MakeImage(dialog, "Dim", 0.f, 0.f, 1080.f, 1920.f, Color{0.f, 0.f, 0.f, 0.5f});
  MakeImage(dialog, "Ok", 400.f, 900.f, 280.f, 120.f);
  dialog->Find("Ok")->AddComponent<Button>();
  app.Step();
  EXPECT_EQ(Focused(), "Ok");
  std::vector<Selectable*> reachable;
  FocusNavigator::Candidates(reachable);
  ASSERT_EQ(reachable.size(), 1u);  // nothing under the dim is in reach
  Press(KeyCodes::Up);
  EXPECT_EQ(Focused(), "Ok");
  GameObject::Destroy(dialog);
  app.Step();
  app.Step();
  EXPECT_EQ(Focused(), "D");
}

TEST_F(FocusNavigatorTest, BackGoesToTheGameAndACaptureTakesTheNextPressFirst) {
  int backs = 0;
  FocusNavigator::SetBackHandler([&] { return ++backs > 0; });
  Press(KeyCodes::Escape);
  Pad(PadButton::B);
  EXPECT_EQ(backs, 2);
  std::vector<InputEvent> taken;
  FocusNavigator::Capture([&](const InputEvent& e) { taken.push_back(e); });
  events->Focus().Focus(Find("A"));
  Press(KeyCodes::Right);  // learnt, not a move
  EXPECT_EQ(Focused(), "A");
  ASSERT_EQ(taken.size(), 1u);
  EXPECT_EQ(taken[0].keyCode, KeyCodes::Right);
  EXPECT_FALSE(FocusNavigator::Capturing());
  Press(KeyCodes::Right);
  EXPECT_EQ(Focused(), "B");
  FocusNavigator::SetBackHandler(nullptr);
}

TEST_F(FocusNavigatorTest, AFocusedSliderTakesLeftAndRightAsSteps) {
  GameObject* s = GameObject::CreateUI("S", canvas);
  Place(s, 100.f, 300.f, 600.f, 100.f);
  s->AddComponent<Image>();
  Slider& slider = s->AddComponent<Slider>();
  slider.SetRange(0.f, 50.f);
  slider.SetWholeNumbers(true);
  slider.SetValue(20.f);
  app.Step();
  events->Focus().Focus(s);
  Press(KeyCodes::Right);
  EXPECT_EQ(slider.Value(), 25.f);
  Press(KeyCodes::Left);
  Press(KeyCodes::Left);
  EXPECT_EQ(slider.Value(), 15.f);
  EXPECT_EQ(Focused(), "S");
  Press(KeyCodes::Up);
  EXPECT_NE(Focused(), "S");
}

}  // namespace
}  // namespace engine
