// The timing page as a player uses it: reached from the settings, a calibration tapped along
// with the beat, the assists cycled, everything kept across a restart.
#include "ui/screens/TimingSettingUI.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "battle/input/LatencyCalibration.h"
#include "battle/input/TimingSettings.h"
#include "campaign/ChapterSystem.h"
#include "data/assets/LoadManager.h"
#include "engine/services/Prefs.h"
#include "engine/driver/ObjectPath.h"
#include "engine/services/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FocusNavigator.h"
#include "ui/screens/LobbyGame.h"

namespace vornel::test {
namespace {

// Ends in a slash so that an element's path can be appended directly.
constexpr const char* kPage = "TimingSettingUI/Frame/Panel/";

class TimingSettingTest : public LobbyGame {
 public:
  TimingSettingTest() {
    // 10 ms frames: a tap lands within 10 ms of the moment it is meant for.
    app.SetFixedFrameTime(0.01f);
  }
  // The settings are shared by the whole process, so a changed offset or assist would otherwise
  // carry over into the next test.
  ~TimingSettingTest() override { TimingSettings::Current() = TimingSettings{}; }

  // Saves a player who is past the first steps, loads the lobby and then walks to the page by
  // taps. Each wait ends as soon as its condition holds; at 10 ms a frame, 300 frames are 3 s of
  // game time. A failed ASSERT ends only this helper, not the test that called it.
  void OpenPage() {
    Boot();
    ChapterSystem* chapters = Aspect<ChapterSystem>();
    chapters->data.IsNewer = false;
    chapters->data.HasJudge = true;
    chapters->data.GuideStep = 1;
    chapters->Save();
    UIManager::Instance().CloseAllUI();
    ASSERT_TRUE(LoadManager::Instance().StartLoadLevel(LoadManager::LOBBY_SCENE_ID));
    // Both conditions are needed: the load may be finished while the loading screen is still open.
    ASSERT_TRUE(FramesUntil([this] { return !LoadManager::Instance().IsLoading() && !IsOpen("LoadingUI"); }, 3000));
    Tap("LobbyUI/Frame/Top/Setting");
    ASSERT_TRUE(FramesUntil([this] { return driver.PointOf("LobbySettingUI/Frame/Panel/TimingBtn").has_value(); }, 300));
    Tap("LobbySettingUI/Frame/Panel/TimingBtn");
    ASSERT_TRUE(FramesUntil([this] { return driver.PointOf(std::string(kPage) + "Calibration/StartBtn").has_value(); }, 300));
  }

  // Taps the pad `lateMs` after each of the ten beats, seeing each beat's flash first.
  void TapAlong(int lateMs) {
    Tap(std::string(kPage) + "Calibration/StartBtn");
    auto* page = UIManager::Instance().GetUI<TimingSettingUI>();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->Calibrating());
    // The calibration began in the frame the start button was released.
    const double start = engine::Time::UnscaledTime() - engine::Time::UnscaledDeltaTime();
    // A second calibration with the same start gives the same beat times as the page's own. It
    // serves here only as a timetable and is given no taps.
    LatencyCalibration beats(start);
    for (int i = 0; i < LatencyCalibration::Taps; ++i) {
      // A negative lateMs puts the tap before the beat: 60 means beat + 0.06 s, -40 means beat -
      // 0.04 s.
      const double due = beats.BeatTime(i) + lateMs / 1000.0;
      // The small tolerance absorbs rounding in the summed frame times; without it a moment missed
      // by a hair would cost a whole further frame of 10 ms.
      ASSERT_TRUE(FramesUntil([&] { return engine::Time::UnscaledTime() >= due - 1e-6; }, 400));
      // The beat's flash is on for its first 100 ms.
      if (lateMs >= 0 && lateMs < 100) {
        EXPECT_TRUE(Shown(std::string(kPage) + "Calibration/Flash"));
      }
      Tap(std::string(kPage) + "Calibration/Pad");
    }
    Frames(2);
  }
};

TEST_F(TimingSettingTest, TapsSixtyMsLateGiveASixtyMsOffsetWithinAFrameKeptAcrossARestart) {
  OpenPage();
  EXPECT_EQ(TimingSettings::Current().inputOffsetMs, 0);
  TapAlong(60);
  auto* page = UIManager::Instance().GetUI<TimingSettingUI>();
  ASSERT_NE(page, nullptr);
  EXPECT_FALSE(page->Calibrating());
  // The measured value is kept, because the restart has to bring back exactly this number and not
  // merely something near 60.
  const int offset = TimingSettings::Current().inputOffsetMs;
  EXPECT_NEAR(offset, 60, 30);  // one logic frame
  EXPECT_EQ(TextAt(std::string(kPage) + "Calibration/Status"),
            "Input offset +" + std::to_string(offset) + " ms");
  // Written out before the restart, which has to find the offset in the stored preferences.
  engine::Prefs::Save();
  Restart();
  EXPECT_EQ(TimingSettings::Current().inputOffsetMs, offset);
}

// A player without a pointer: the focus reaches the start button and the pad, and Confirm
// taps along, timed from the key press.
TEST_F(TimingSettingTest, KeysAloneCalibrate) {
  OpenPage();
  auto focused = [] {
    engine::GameObject* f = engine::EventSystem::Current()->Focus().Focused();
    // The placeholder matches no wanted ending and still reads well in a failure message.
    return f != nullptr ? engine::ObjectPath::Of(*f) : std::string("<none>");
  };
  // Walks down for up to 12 presses, then up for up to 12, looking before each press; focus
  // already in place costs no key. The last line checks where the final press landed.
  auto focusOn = [&](const std::string& end) {
    for (engine::Key step : {engine::Key::Down, engine::Key::Up}) {
      for (int i = 0; i < 12; ++i) {
        if (focused().ends_with(end)) return true;
        if (!driver.PressKey(step)) return false;
      }
    }
    return focused().ends_with(end);
  };
  ASSERT_TRUE(focusOn("Calibration/StartBtn")) << focused();
  ASSERT_TRUE(driver.PressKey(engine::Key::Return));
  auto* page = UIManager::Instance().GetUI<TimingSettingUI>();
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(page->Calibrating());
  // Taken before the focus moves on, since those key presses let time pass and would shift every
  // expected beat.
  const double start = engine::Time::UnscaledTime() - engine::Time::UnscaledDeltaTime();
  ASSERT_TRUE(focusOn("Calibration/Pad")) << focused();
  LatencyCalibration beats(start);
  for (int i = 0; i < LatencyCalibration::Taps; ++i) {
    const double due = beats.BeatTime(i) + 0.06;
    ASSERT_TRUE(FramesUntil([&] { return engine::Time::UnscaledTime() >= due - 1e-6; }, 400));
    ASSERT_TRUE(driver.PressKey(engine::Key::Return));
  }
  Frames(2);
  EXPECT_FALSE(page->Calibrating());
  EXPECT_NEAR(TimingSettings::Current().inputOffsetMs, 60, 30);
}

TEST_F(TimingSettingTest, ResetPutsTheOffsetBackAndTheAssistsCycleThroughTheirValues) {
  OpenPage();
  TapAlong(-40);
  // Accepts -70 to -10, so an offset with the wrong sign fails.
  EXPECT_NEAR(TimingSettings::Current().inputOffsetMs, -40, 30);
  Tap(std::string(kPage) + "Calibration/ResetBtn");
  EXPECT_EQ(TimingSettings::Current().inputOffsetMs, 0);
  EXPECT_EQ(engine::Prefs::GetInt(TimingSettings::OffsetKey), 0);

  EXPECT_EQ(TextAt(std::string(kPage) + "Speed/Btn/Label"), "100 %");
  EXPECT_FALSE(TimingSettings::Current().Assisted());
  // The third tap comes back to 100 %, so the speed adds nothing to Assisted() in the window
  // checks that follow.
  for (const char* shown : {"70 %", "85 %", "100 %"}) {
    Tap(std::string(kPage) + "Speed/Btn");
    EXPECT_EQ(TextAt(std::string(kPage) + "Speed/Btn/Label"), shown);
  }
  for (int window : {150, 200, 100}) {
    Tap(std::string(kPage) + "Window/Btn");
    EXPECT_EQ(TimingSettings::Current().perfectBlockMs, window);
    EXPECT_EQ(TimingSettings::Current().Assisted(), window > 100);
  }
  // One more step, from 100 to 150, so that the restart has a value other than the last one
  // checked to bring back.
  Tap(std::string(kPage) + "Window/Btn");
  Tap(std::string(kPage) + "Feedback/Switch");
  EXPECT_TRUE(TimingSettings::Current().feedback);
  engine::Prefs::Save();
  Restart();
  EXPECT_EQ(TimingSettings::Current().perfectBlockMs, 150);
  EXPECT_TRUE(TimingSettings::Current().feedback);
  EXPECT_EQ(TimingSettings::Current().gameSpeedPercent, 100);
}

}  // namespace
}  // namespace vornel
