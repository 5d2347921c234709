/*
 * Presses the block and attack buttons of the battle controls through the UI driver and checks
 * which touch events come out. Each button's click, long-touch start and long-touch end listeners
 * append to one shared list, so a test compares both the kind and the order of events. A press
 * shorter than the hold threshold gives a click, and a longer one gives a hold and an end with no
 * click.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PresentationWorld.h"
#include "engine/driver/UiDriver.h"
#include "presentation/BattleControllUI.h"
#include "presentation/TouchButton.h"

namespace vornel {
namespace {

class BattleControllUITest : public test::PresentationWorld {
 protected:
  BattleControllUITest() {
    screen = UIManager::Instance().OpenUI<BattleControllUI>();
    // A constructor cannot use ASSERT, so a failed open leaves screen null and each test checks it
    // first.
    if (screen == nullptr) return;
    Listen(*screen->BlockButton(), "block");
    Listen(*screen->AttackButton(), "attack");
  }
  // The name is captured by value because the listeners outlive this call.
  void Listen(TouchButton& button, const std::string& name) {
    button.onClick.AddListener([this, name] { events.push_back(name + " click"); });
    button.onLongTouchStart.AddListener([this, name] { events.push_back(name + " hold"); });
    button.onLongTouchEnd.AddListener([this, name] { events.push_back(name + " end"); });
  }
  BattleControllUI* screen = nullptr;
  std::vector<std::string> events;
  engine::UiDriver driver{app};
};

TEST_F(BattleControllUITest, AShortTapOnBlockRaisesNothingAndALongerPressRaisesAndLowersIt) {
  ASSERT_NE(screen, nullptr);
  const std::string block = "BattleControllUI/Frame/Block";
  // 50 ms is below the 0.1 s threshold and the 150 ms press below is above it.
  ASSERT_TRUE(driver.Hold(block, 50)) << driver.Error();
  EXPECT_EQ(events, (std::vector<std::string>{"block click"}));  // a click is bound to nothing
  events.clear();
  ASSERT_TRUE(driver.Hold(block, 150)) << driver.Error();
  EXPECT_EQ(events, (std::vector<std::string>{"block hold", "block end"}));
  TouchButton* button = screen->BlockButton();
  const double held = button->LastTime(TouchButton::Phase::LongTouchStart) -
                      button->LastTime(TouchButton::Phase::Press);
  // The hold is dated from the touch itself: 0.1 s after the press, whichever frame saw it.
  EXPECT_NEAR(held, 0.1, 1e-6);
  EXPECT_GT(button->LastTime(TouchButton::Phase::Release),
            button->LastTime(TouchButton::Phase::LongTouchStart));
}

TEST_F(BattleControllUITest, HoldingAttackAttacksOnceAndItsReleaseDoesNothing) {
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(driver.Hold("BattleControllUI/Frame/Attack", 2000)) << driver.Error();
  // Two seconds of holding still give a single hold event, so the hold does not repeat.
  EXPECT_EQ(events, (std::vector<std::string>{"attack hold", "attack end"}));
  events.clear();
  ASSERT_TRUE(driver.Tap("BattleControllUI/Frame/Attack")) << driver.Error();
  EXPECT_EQ(events, (std::vector<std::string>{"attack click"}));
}

TEST_F(BattleControllUITest, TheButtonsSitInTheLowerThirdAndAreBigEnoughForThumbs) {
  ASSERT_NE(screen, nullptr);
  for (const char* path : {"BattleControllUI/Frame/Block", "BattleControllUI/Frame/Attack"}) {
    const engine::Rect r = driver.Find(path)->GetRectTransform()->ScreenRect();
    EXPECT_GE(r.width, 88.f) << path;
    // Screen y grows upward from the bottom edge, so the button's top must stay at or below 1920 /
    // 3 = 640.
    EXPECT_LE(r.y + r.height, 1920.f / 3.f) << path;
  }
}

}  // namespace
}  // namespace vornel
