// Screens stay whole when the window changes shape: the aspect adaptation runs again, a wide
// window shows the game in a portrait area, and every control stays reachable.
#include <gtest/gtest.h>

#include "core/MsgHandler.h"
#include "core/MsgManager.h"
#include "engine/driver/UiDriver.h"
#include "engine/services/Screen.h"
#include "ui/UiWorld.h"
#include "ui/screens/TranLanUI.h"

namespace vornel::test {
namespace {

struct ShapeCounter {
  int count = 0;
  void OnShape(MsgData&) { ++count; }
};

constexpr const char* kButtons[] = {"Btn_cn", "Btn_en", "Btn_tcn", "Btn_gcn", "Btn_jp"};

class WindowShapesTest : public UiWorld {
 public:
  WindowShapesTest() {
    engine::Screen::SetWidestAspect(UIManager::kWidestAspect);
    // Only the choice itself: no story, no title screen after it.
    TranLanUI::SetHooks({.guideStep = [] { return 1; }});
  }
  ~WindowShapesTest() override {
    TranLanUI::SetHooks({});
    engine::Screen::SetWidestAspect(0.f);
  }
  engine::UiDriver driver{app};
};

TEST_F(WindowShapesTest, TheLanguageScreenStaysWholeAndTappableAtEveryWindowShape) {
  const struct {
    int w, h;
    bool matchHeight;
  } shapes[] = {{1280, 720, true}, {900, 900, true}, {400, 900, false}, {1080, 1920, false}};
  ShapeCounter shapeChanges;
  MsgManager::Instance().AddObserver(UIManager::SCREEN_SHAPE_CHANGED,
                                     MsgHandler(&shapeChanges, &ShapeCounter::OnShape));
  for (const auto& shape : shapes) {
    SCOPED_TRACE(std::to_string(shape.w) + "x" + std::to_string(shape.h));
    ASSERT_TRUE(driver.ResizeWindow(shape.w, shape.h)) << driver.Error();
    EXPECT_EQ(ui().IsMatchHeight(), shape.matchHeight);
    for (std::size_t i = 0; i < std::size(kButtons); ++i) {
      ASSERT_NE(ui().OpenUI<TranLanUI>(), nullptr);
      ASSERT_TRUE(driver.Wait(500));
      const std::string path = std::string("TranLanUI/Frame/Panel/") + kButtons[i];
      ASSERT_TRUE(driver.PointOf("TranLanUI/Frame/Panel/Title").has_value()) << driver.Error();
      ASSERT_TRUE(driver.Tap(path)) << driver.Error();
      EXPECT_EQ(static_cast<int>(TextManager::GetLanguageType()), static_cast<int>(i) + 1) << path;
      ASSERT_TRUE(driver.WaitFor("UIRoot", 0));
    }
  }
  EXPECT_EQ(shapeChanges.count, 4);  // one per new shape
  MsgManager::Instance().RemoveObserver(UIManager::SCREEN_SHAPE_CHANGED,
                                        MsgHandler(&shapeChanges, &ShapeCounter::OnShape));
}

}  // namespace
}  // namespace vornel::test
