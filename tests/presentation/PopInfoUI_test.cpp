/*
 * Checks the column layout and the life of the pop-up display. INFO_SEND_POPINFO messages reach
 * PopInfoSystem, which holds the waiting lines and opens the screen; the screen then adds its line
 * objects over the following frames and closes by itself. The system has to be started before
 * anything is sent.
 */
#include <gtest/gtest.h>

#include "PresentationWorld.h"
#include "core/MsgDefine.h"
#include "engine/scene/RectTransform.h"
#include "presentation/PopInfoUI.h"
#include "presentation/PopInfoUIItem.h"
#include "progression/PopInfoSystem.h"

namespace vornel {
namespace {

// Line i sits at padding * ((1 - count) / 2 + i), with the division cut toward zero. For 4 lines
// -3 / 2 is -1, so they run from -10 to 20, half a line off centre.
TEST(PopInfoUILineHeight, AColumnIsCentredWithWholeNumberHalving) {
  struct Case {
    int count;
    std::vector<float> heights;
  };
  const Case cases[] = {{1, {0}},
                        {2, {0, 10}},  // (1 - 2) / 2 is 0 in whole numbers
                        {3, {-10, 0, 10}},
                        {4, {-10, 0, 10, 20}},
                        {5, {-20, -10, 0, 10, 20}}};
  for (const Case& c : cases) {
    for (int i = 0; i < c.count; ++i) {
      EXPECT_FLOAT_EQ(PopInfoUI::LineHeight(10.f, c.count, i), c.heights[static_cast<std::size_t>(i)])
          << c.count << " lines, line " << i;
    }
  }
}

class PopInfoUITest : public test::PresentationWorld {
 protected:
  PopInfoUITest() { system.OnStart(); }
  // Runs before the base destructor, so the system stops while MsgManager still exists.
  ~PopInfoUITest() override { system.OnDestroy(); }
  void Send(const std::string& text, int amount) {
    MsgManager::Instance().SendMessage(MsgDefine::INFO_SEND_POPINFO, text, amount, "");
  }
  PopInfoUI* Screen() { return UIManager::Instance().GetUI<PopInfoUI>(); }
  PopInfoSystem system;
};

TEST_F(PopInfoUITest, LinesOfOneFrameShowAsOneCentredColumnThenTheScreenCloses) {
  Send("Gold ", 120);
  Send("Stamina ", 5);
  Send("Sword", 0);
  PopInfoUI* screen = Screen();
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(system.IsDisplaying());
  Frames(30);  // 1 s: the delay, three lines 0.05 s apart, their slides done
  ASSERT_EQ(screen->ObjList.size(), 3u);
  EXPECT_TRUE(system.List.empty());
  const float padding = screen->Padding;
  for (int i = 0; i < 3; ++i) {
    engine::GameObject* line = screen->ObjList[static_cast<std::size_t>(i)].Get();
    ASSERT_NE(line, nullptr);
    EXPECT_NEAR(line->GetRectTransform()->AnchoredPosition().y, padding * static_cast<float>(i - 1),
                0.01f);
  }
  auto* first = screen->ObjList[0].Get()->GetComponent<PopInfoUIItem>();
  EXPECT_EQ(first->Str()->GetText(), "Gold <color=#0AFF00>120</color>");
  EXPECT_FALSE(first->Icon()->GetGameObject().ActiveSelf());  // no picture named
  // Another 3 s without new lines is enough for the screen to close.
  Frames(90);
  EXPECT_EQ(Screen(), nullptr);
  EXPECT_FALSE(system.IsDisplaying());
  // The next line opens a new display.
  Send("Gem", 0);
  EXPECT_NE(Screen(), nullptr);
}

TEST_F(PopInfoUITest, ALineArrivingDuringADisplayStartsAFreshColumn) {
  Send("Gold ", 10);
  Frames(15);
  PopInfoUI* screen = Screen();
  ASSERT_NE(screen, nullptr);
  ASSERT_EQ(screen->ObjList.size(), 1u);
  // Held by handle, not pointer, because the object may be freed while frames run.
  engine::Handle<engine::GameObject> old = screen->ObjList[0];
  Send("Gold ", 20);
  Send("Gold ", 30);
  Frames(20);
  EXPECT_EQ(Screen(), screen);  // still the one display
  // Two, not three: the new lines replace the old column instead of joining it.
  ASSERT_EQ(screen->ObjList.size(), 2u);
  Frames(1);
  // Either state passes: the old line already freed, or still there but marked for destruction.
  EXPECT_FALSE(old.Get() != nullptr && !old->IsDestroying());
  EXPECT_EQ(screen->ObjList[1].Get()->GetComponent<PopInfoUIItem>()->Str()->GetText(),
            "Gold <color=#0AFF00>30</color>");
}

}  // namespace
}  // namespace vornel
