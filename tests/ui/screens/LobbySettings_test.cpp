/*
 * Checks the settings switches, the developer console, the stamina countdown and the language
 * switch from inside the lobby. The clock is pinned before the boot and moved by hand, so
 * countdown texts come out the same on each run. Tests compare two sides: what a screen shows and
 * what the manager or system behind it holds.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "app/PlayerManager.h"
#include "campaign/ChapterSystem.h"
#include "data/assets/LoadManager.h"
#include "data/audio/AudioManager.h"
#include "data/audio/ColorAssistManager.h"
#include "engine/Log.h"
#include "engine/services/Clock.h"
#include "engine/services/Prefs.h"
#include "engine/ui/Toggle.h"
#include "data/text/TextManager.h"
#include "engine/platform/InputEvent.h"
#include "progression/EquipmentSystem.h"
#include "progression/WalletSystem.h"
#include "ui/screens/LobbyGame.h"

namespace vornel::test {
namespace {

class LobbySettingsTest : public LobbyGame {
 public:
  LobbySettingsTest() {
    engine::Clock::Set(std::chrono::sys_days{std::chrono::year{2026} / 3 / 14} + std::chrono::hours{9});
  }
  // Gives the real clock back, so the pinned time does not leak into later tests.
  ~LobbySettingsTest() override { engine::Clock::Reset(); }

  void EnterLobby() {
    Boot();
    ChapterSystem* chapters = Aspect<ChapterSystem>();
    chapters->data.IsNewer = false;
    chapters->data.HasJudge = true;
    chapters->data.GuideStep = 1;
    chapters->Save();
    UIManager::Instance().CloseAllUI();
    ASSERT_TRUE(LoadManager::Instance().StartLoadLevel(LoadManager::LOBBY_SCENE_ID));
    ASSERT_TRUE(FramesUntil([this] { return !LoadManager::Instance().IsLoading() && !IsOpen("LoadingUI"); }));
  }
  void OpenSettings() {
    Tap("LobbyUI/Frame/Top/Setting");
    ASSERT_TRUE(IsOpen("LobbySettingUI"));
    Frames(10);
  }
  // Reads the control on screen, not the setting behind it, so the two can be compared.
  bool SwitchOn(const std::string& row) {
    auto* toggle = Find("LobbySettingUI/Frame/Panel/" + row + "/Switch")->GetComponent<engine::Toggle>();
    return toggle != nullptr && toggle->IsOn();
  }
};

TEST_F(LobbySettingsTest, EverySwitchShowsItsSettingChangesItAndIsKeptAcrossARestart) {
  EnterLobby();
  OpenSettings();
  // The mute flags are negated because a switch that is on means not muted. The readers capture
  // nothing, which lets them be kept as plain function pointers.
  const struct {
    const char* row;
    bool (*read)();
  } rows[] = {
      {"Music", [] { return !AudioManager::Instance().IsMusicMute(); }},
      {"Sound", [] { return !AudioManager::Instance().IsAudioMute(); }},
      {"ColorAssist", [] { return ColorAssistManager::Instance().IsColorAssistOn(); }},
      {"Shake", [] { return PlayerManager::Instance().ShakeCam; }},
      {"AutoAttack", [] { return PlayerManager::Instance().AutoAttack; }},
  };
  for (const auto& r : rows) {
    EXPECT_EQ(SwitchOn(r.row), r.read()) << r.row;
    // Taken before the tap, so the test checks a change from whatever the default is.
    const bool before = r.read();
    Tap(std::string("LobbySettingUI/Frame/Panel/") + r.row + "/Switch");
    EXPECT_EQ(r.read(), !before) << r.row;
    EXPECT_EQ(SwitchOn(r.row), !before) << r.row;
  }
  // Writes the preferences out first, so that the values are on disk when the game boots again.
  engine::Prefs::Save();
  Restart();
  // Music, sound, shake and auto attack were on and are off now; colour assist was off and is on.
  for (const auto& r : rows) EXPECT_EQ(r.read(), r.row == std::string("ColorAssist")) << r.row;
}

TEST_F(LobbySettingsTest, TheThirdTapOnTheTitleOpensTheDeveloperConsoleWhoseCommandsAreChecked) {
  EnterLobby();
  OpenSettings();
  EXPECT_FALSE(Shown("LobbySettingUI/Frame/Panel/DebugBtn"));
  Tap("LobbySettingUI/Frame/Panel/Title");
  Tap("LobbySettingUI/Frame/Panel/Title");
  EXPECT_FALSE(IsOpen("DebugUI"));
  Tap("LobbySettingUI/Frame/Panel/Title");
  ASSERT_TRUE(IsOpen("DebugUI"));
  Frames(10);
  // The first line lacks its second parameter, the second has letters where a number belongs, and
  // the third is no known command. The notices must match to the character: the last one has a
  // full-width comma, the others a plain one.
  const struct {
    const char* line;
    const char* notice;
  } cases[] = {{"获取装备碎片,101", "输入格式错误,该指令需要2个参数"},
               {"获取装备,abc,2", "输入格式错误,该指令需要2个参数"},
               {"飞", "输入格式错误，未知的指令"}};
  for (const auto& c : cases) {
    // A new listener for each case, so the list must hold exactly the one notice this line caused.
    Heard pops(MsgDefine::INFO_SEND_POPINFO);
    ASSERT_TRUE(driver.Type("DebugUI/Frame/Panel/Input", c.line)) << driver.Error();
    Tap("DebugUI/Frame/Panel/ConfirmBtn");
    EXPECT_EQ(pops.Texts(), std::vector<std::string>{c.notice}) << c.line;
    ASSERT_TRUE(driver.Type("DebugUI/Frame/Panel/Input", "")) << driver.Error();
    // Empties the field, or the next line would be added to this one. The longest case is 10
    // characters, so 20 presses are enough.
    for (int i = 0; i < 20; ++i) driver.PressKey(engine::Key::Backspace);
  }
  ASSERT_TRUE(driver.Type("DebugUI/Frame/Panel/Input", "获取装备碎片,101,7")) << driver.Error();
  Tap("DebugUI/Frame/Panel/ConfirmBtn");
  EXPECT_EQ(Aspect<EquipmentSystem>()->GetFrameNum(101), 7);
}

TEST_F(LobbySettingsTest, TheStaminaPanelCountsDownToTheNextPoint) {
  EnterLobby();
  WalletSystem* wallet = Aspect<WalletSystem>();
  // Leaves exactly 20 points, below the cap of 30, so that a countdown runs.
  wallet->StaminaRemove(wallet->StaminaCurrent() - 20);
  const struct {
    int elapsed;
    const char* shown;
  } cases[] = {{120, "Next point in 8m 0s"}, {121, "Next point in 7m 59s"}};
  // The texts fit one point every 600 s: 600 - 120 = 480 s is 8m 0s, and 600 - 121 = 479 s is 7m
  // 59s.
  for (const auto& c : cases) {
    // Restarts the count from the present moment; without it the second pass would include the 120
    // s of the first.
    wallet->StaminaSetDate(engine::Clock::LocalNow());
    engine::Clock::Advance(std::chrono::seconds(c.elapsed));
    Tap("LobbyUI/Frame/Top/Stamina");
    ASSERT_TRUE(IsOpen("StaminaInfoUI"));
    EXPECT_EQ(TextAt("StaminaInfoUI/Frame/Panel/Countdown"), c.shown) << c.elapsed;
    // Less than one full period has passed, so no point has come back yet.
    EXPECT_EQ(TextAt("StaminaInfoUI/Frame/Panel/Value"), "20/30");
    EXPECT_FALSE(Shown("StaminaInfoUI/Frame/Panel/Full"));
    Tap("StaminaInfoUI/Frame/Panel/CloseBtn");
    WaitGone("StaminaInfoUI");
  }
}

TEST_F(LobbySettingsTest, ALanguageSwitchReRendersEveryOpenScreen) {
  EnterLobby();
  Tap("ChapterUI/Frame/Groups/Group1");
  Frames(10);
  Tap("ChapterGroupUI/Frame/Panel/List/Chapter1");
  Frames(10);
  EXPECT_EQ(TextAt("StageInfoUI/Frame/Panel/Title"), TextManager::GetText(150010));
  // Kept for the comparison after the switch, which proves that the title really changed.
  const std::string english = TextAt("StageInfoUI/Frame/Panel/Title");
  // Opened through the manager, on top of the chapter, group and stage screens, which stay open
  // for the checks below.
  UIManager::Instance().OpenUI("LobbySettingUI");
  Frames(10);
  Tap("LobbySettingUI/Frame/Panel/LanguageBtn");
  Frames(10);
  Tap("TranLanUI/Frame/Panel/Btn_jp");
  EXPECT_EQ(TextManager::GetLanguageType(), LanguageType::jp);
  EXPECT_EQ(TextAt("StageInfoUI/Frame/Panel/Title"), TextManager::GetText(150010));
  EXPECT_NE(TextAt("StageInfoUI/Frame/Panel/Title"), english);
  // These screens were opened before the switch and are not reopened, so the new texts show that
  // they were redrawn in place.
  EXPECT_EQ(TextAt("ChapterGroupUI/Frame/Panel/Title"), TextManager::GetText(149010));
  EXPECT_EQ(TextAt("ChapterUI/Frame/Groups/Group1/Name"), TextManager::GetText(149010));
  EXPECT_EQ(TextAt("LobbyUI/Frame/Tabs/Shop/Label"), TextManager::GetText(120001));
  EXPECT_EQ(TextAt("LobbySettingUI/Frame/Panel/Music/Label"), TextManager::GetText(180050));
}

}  // namespace
}  // namespace vornel::test
