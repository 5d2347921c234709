// The battle-side screens as a player meets them in a real run of the shipped chapter 1:
// every battle system is the real one and every tap goes through the pointer path.
#include <gtest/gtest.h>

#include "battle/BattleControllor.h"
#include "battle/fixtures/RunFixture.h"
#include "battle/units/Role.h"
#include "data/config/BattleConfigs.h"
#include "data/text/TextManager.h"
#include "engine/driver/UiDriver.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "math/MathUtils.h"
#include "core/MsgData.h"
#include "core/MsgDefine.h"
#include "platform/AdsManager.h"
#include "progression/WalletSystem.h"
#include "core/MsgManager.h"
#include "data/config/CampaignConfigs.h"
#include "engine/services/Prefs.h"
#include "ui/screens/ADRestartUI.h"
#include "ui/screens/BattleSettingUI.h"
#include "ui/screens/BattleStateUI.h"
#include "ui/screens/ChapterEventUI.h"
#include "ui/screens/DramaUI.h"
#include "ui/screens/GameOverUI.h"
#include "ui/screens/LevelEventUI.h"
#include "ui/screens/NewUnitUI.h"
#include "ui/screens/PlayGuideUI.h"

namespace vornel {
namespace {

// Whether ads load is a template parameter because the value is needed when the run member is
// constructed, before any test body runs. The two aliases below give the macro TEST_F a plain
// class name for each case.
template <bool AdsLoad>
class ScreensTest : public ::testing::Test {
 public:
  // The language choice a new player starts on is out of the way.
  ScreensTest() { UIManager::Instance().CloseUI("TranLanUI"); }

  // Starts chapter 1 and runs until the battle has loaded.
  void Start() {
    // One record is shared by the fixture, the chapter system and the battle. A test that later
    // reads run.run therefore sees what the battle has written, such as the gold shown on the
    // result screen.
    auto record = std::make_shared<ChapterCacheData>(1);
    run.run = record;
    run.Chapters().cacheData = record;
    ASSERT_TRUE(BattleManager::Instance().StartBattle(record));
    ASSERT_TRUE(run.StepUntil([] { return !LoadManager::Instance().IsLoading(); }, 20000));
  }
  bool Paused() { return BattleManager::Instance().Controllor()->Pause; }
  std::string TextAt(std::string_view path) {
    engine::GameObject* go = driver.Find(path);
    auto* text = go != nullptr ? go->GetComponent<engine::Text>() : nullptr;
    return text != nullptr ? text->GetText() : "<none>";
  }
  // A failed ASSERT leaves only this helper, not the test that called it. The test goes on after a
  // missed tap, and its next checks fail as well.
  void Tap(std::string_view path) { ASSERT_TRUE(driver.Tap(path)) << driver.Error(); }
  // Runs frames, tapping dialogue lines on (and, with `notices`, closing the new-enemy
  // notice), until `done`.
  bool RunUntil(const std::function<bool()>& done, int frames = 20000, bool notices = false) {
    // The dialogue is read on while the frames run because a battle stays paused during a talk. A
    // test that wants to meet the new-enemy notice must leave `notices` false, or the notice is
    // closed for it.
    return run.StepUntil(done, frames, [this, notices] {
      if (notices) run.CloseNotice();
      run.ReadDialogue();
    });
  }

  // The order of these two members matters: the driver is built from run.app, so the run must be
  // constructed first and, as members are destroyed in reverse, outlive the driver.
  fixtures::RunFixture run{7, AdsLoad};
  engine::UiDriver driver{run.app};
};

using BattleScreensTest = ScreensTest<false>;
using BattleScreensWithAdsTest = ScreensTest<true>;

TEST_F(BattleScreensTest, AtTheFirstBattleTheHelpKeepsTheFightPausedUntilItIsClosed) {
  // The step is put back to 0 before the battle starts, so that this counts as a player who hasn't
  // seen the help. Closing the help moves it to 1, which is checked at the end.
  run.Chapters().data.GuideStep = 0;
  Start();
  ASSERT_TRUE(RunUntil([] { return UIManager::Instance().CheckUI<PlayGuideUI>(); }, 20000, true));
  ASSERT_TRUE(driver.WaitFor("PlayGuideUI/Frame/Panel/CloseBtn")) << driver.Error();
  // However long the player reads, no logic frame runs.
  const int logic = BattleManager::Instance().LogicFrameCount();
  // The condition never holds, so this simply spends the whole 600 frames. The result is ignored
  // on purpose, since running out of frames is the expected end.
  run.StepUntil([] { return false; }, 600, [this] { run.ReadDialogue(); });
  EXPECT_TRUE(Paused());
  EXPECT_EQ(BattleManager::Instance().LogicFrameCount(), logic);
  EXPECT_EQ(run.Chapters().data.GuideStep, 0);

  // Leafing through the pages: Left is hidden on the first, Right on the last.
  EXPECT_FALSE(driver.IsActive("PlayGuideUI/Frame/Panel/Left"));
  // Page numbers start at 0, so one tap on Right from the first page shows Page_1. The second tap
  // reaches the last page and hides Right, and going Left from there must land on Page_1 again.
  Tap("PlayGuideUI/Frame/Panel/Right");
  EXPECT_TRUE(driver.IsActive("PlayGuideUI/Frame/Panel/Pages/Page_1"));
  EXPECT_TRUE(driver.IsActive("PlayGuideUI/Frame/Panel/Left"));
  Tap("PlayGuideUI/Frame/Panel/Right");
  EXPECT_FALSE(driver.IsActive("PlayGuideUI/Frame/Panel/Right"));
  Tap("PlayGuideUI/Frame/Panel/Left");
  EXPECT_TRUE(driver.IsActive("PlayGuideUI/Frame/Panel/Pages/Page_1"));
  EXPECT_TRUE(Paused());

  Tap("PlayGuideUI/Frame/Panel/CloseBtn");
  // Closing the help need not resume the fight in the same frame, and a talk may still hold it, so
  // up to 600 frames are allowed with dialogue lines being tapped on.
  ASSERT_TRUE(RunUntil([this] { return !Paused(); }, 600));
  EXPECT_FALSE(UIManager::Instance().CheckUI<PlayGuideUI>());
  EXPECT_EQ(run.Chapters().data.GuideStep, 1);
  // StepUntil returns false when its frames run out, so the comparison with false asserts that all
  // 30 were spent. They give the resumed battle time to run logic frames past the count noted
  // while the help was open.
  ASSERT_TRUE(run.StepUntil([] { return false; }, 30) == false);
  EXPECT_GT(BattleManager::Instance().LogicFrameCount(), logic);
}

TEST_F(BattleScreensTest, AnEnemyMetForTheFirstTimeIsIntroducedOncePerSave) {
  Start();
  // The notice must stay open here, so RunUntil is called without its `notices` argument.
  ASSERT_TRUE(RunUntil([] { return UIManager::Instance().CheckUI<NewUnitUI>(); }));
  ASSERT_TRUE(driver.WaitFor("NewUnitUI/Frame/Panel/OkBtn")) << driver.Error();
  WorldSystem* world = run.World();
  ASSERT_NE(world->EnemyRole(), nullptr);
  const RoleCfg* role = world->EnemyRole()->Config();
  EXPECT_TRUE(role->ShowUp);
  EXPECT_EQ(TextAt("NewUnitUI/Frame/Panel/Name"), TextManager::GetText(role->Name));
  // A zero id in PassiveSkill is an empty place and gets no entry on the screen. Each comparison
  // adds 0 or 1, so a list such as {5, 0, 8} would give 2.
  std::size_t passives = 0;
  for (int id : role->PassiveSkill) passives += id != 0;
  EXPECT_EQ(UIManager::Instance().GetUI<NewUnitUI>()->Items().size(), passives);
  EXPECT_TRUE(world->InNewRoleCheck);

  Tap("NewUnitUI/Frame/Panel/OkBtn");
  EXPECT_FALSE(world->InNewRoleCheck);
  EXPECT_FALSE(UIManager::Instance().CheckUI<NewUnitUI>());
  ASSERT_TRUE(RunUntil([this] { return !Paused(); }, 2000));

  // The same save meets the same enemy again: no introduction.
  BattleManager::Instance().EndBattle();
  // Start makes a new chapter record, but the fixture and its save stay the same. Whatever keeps
  // the enemy from being introduced again must therefore come from the save, not from the run.
  Start();
  bool introduced = false;
  ASSERT_TRUE(run.StepUntil(
      [this] {
        // The order of the conditions matters: the world is checked before its enemy is asked for,
        // and the pause is looked at only once both are there.
        return run.World() != nullptr && run.World()->EnemyRole() != nullptr && !Paused();
      },
      20000, [&] {
        run.ReadDialogue();
        // The flag is only ever switched on, so a notice that shows up at any step of the wait is
        // remembered even if it is gone by the time the fight resumes.
        introduced |= UIManager::Instance().CheckUI<NewUnitUI>();
      }));
  EXPECT_FALSE(introduced);
}

TEST_F(BattleScreensTest, ThePauseMenuHoldsTheFightAndGivingUpEndsTheRunLost) {
  ASSERT_TRUE(run.StartRun(1));
  // The setting is read first and later compared with its opposite, so the test holds whichever
  // way it starts.
  const bool shake = PlayerManager::Instance().ShakeCam;
  Tap("BattleStateUI/Frame/SettingBtn");
  ASSERT_TRUE(UIManager::Instance().CheckUI<BattleSettingUI>());
  EXPECT_TRUE(Paused());
  const int logic = BattleManager::Instance().LogicFrameCount();
  driver.Frames(30);
  EXPECT_EQ(BattleManager::Instance().LogicFrameCount(), logic);
  Tap("BattleSettingUI/Frame/Panel/Shake");
  EXPECT_EQ(PlayerManager::Instance().ShakeCam, !shake);
  // The stored number runs opposite to the new flag. If ShakeCam was true, the tap makes it false
  // and 1 is stored; if it was false, the tap makes it true and 0 is stored.
  EXPECT_EQ(engine::Prefs::GetInt("IsShakeCam"), shake ? 1 : 0);
  Tap("BattleSettingUI/Frame/Panel/CloseBtn");
  EXPECT_FALSE(UIManager::Instance().CheckUI<BattleSettingUI>());
  EXPECT_FALSE(Paused());
  driver.Wait(300);  // the menu fades out

  Tap("BattleStateUI/Frame/SettingBtn");
  Tap("BattleSettingUI/Frame/Panel/GiveUpBtn");
  ASSERT_TRUE(driver.WaitFor("CommonConfirmUI/Frame/Panel/OkBtn")) << driver.Error();
  EXPECT_EQ(TextAt("CommonConfirmUI/Frame/Panel/Title"), TextManager::GetText(180048));
  Tap("CommonConfirmUI/Frame/Panel/OkBtn");
  EXPECT_FALSE(UIManager::Instance().CheckUI<BattleSettingUI>());
  ASSERT_TRUE(run.World()->IsGameOver);
  EXPECT_FALSE(run.World()->IsWin);
  ASSERT_TRUE(driver.WaitFor("GameOverUI/Frame/Panel/Lose")) << driver.Error();
  EXPECT_FALSE(driver.IsActive("GameOverUI/Frame/Panel/Win"));
  EXPECT_FALSE(driver.IsActive("GameOverUI/Frame/Panel/NextBtn"));
  EXPECT_TRUE(driver.IsActive("GameOverUI/Frame/Panel/RetryBtn"));
  EXPECT_EQ(TextAt("GameOverUI/Frame/Panel/RetryBtn/Stamina/Cost"), "5");  // not passed yet
  // The expected gold comes from the record shared with the battle, so the label is checked
  // against what this run earned and not against a fixed number.
  EXPECT_EQ(TextAt("GameOverUI/Frame/Panel/Gold"), std::to_string(run.run->Gold));
  // Back to the lobby.
  Tap("GameOverUI/Frame/Panel/BackBtn");
  EXPECT_FALSE(UIManager::Instance().CheckUI<GameOverUI>());
  ASSERT_TRUE(driver.WaitFor("LobbyUI", 10000)) << driver.Error();
  // A watched-ad report arriving after the result screen closed gives nothing.
  auto* wallet = PlayerManager::Instance().GetAspect<WalletSystem>();
  // The balance is noted only after the lobby is up, so gold paid out at the end of the run is
  // already in it and the comparison below sees the late report alone.
  const int gold = wallet->GoldCurrent();
  MsgData* late = MsgData::Obtain();
  // msg1 says which offer the report belongs to and boolArg whether the ad was watched to its end.
  // This is a full success for the result screen, so only that screen's absence can keep the gold
  // unchanged.
  late->msg1 = MsgDefine::ADINFO_RESULT;
  late->boolArg = true;
  MsgManager::Instance().SendMessage(MsgDefine::SYSTEM_ADS_WATCHED, late);
  EXPECT_EQ(wallet->GoldCurrent(), gold);
}

TEST_F(BattleScreensTest, TheStatusBarFollowsTheWavesAndMarksTheEliteOnes) {
  ASSERT_TRUE(run.StartRun(1));
  auto* bar = UIManager::Instance().GetUI<BattleStateUI>();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->WaveCount(), 25);
  // The markers are keyed by wave number. Comparing with an ordered list also requires that they
  // are walked in ascending order.
  std::vector<int> elite;
  for (const auto& [index, marker] : bar->Markers()) elite.push_back(index);
  EXPECT_EQ(elite, (std::vector<int>{7, 12, 17, 22}));
  // The message is sent by hand so that the bar can be tested without fighting twelve waves. The
  // checks follow with no frame in between, so the bar has to react within SendMessage. Marker 12
  // is already checked when wave 12 starts; 17 is not.
  MsgManager::Instance().SendMessage(MsgDefine::BATTLE_STATE_WAVE_START, 12);
  EXPECT_EQ(TextAt("BattleStateUI/Frame/Wave"), "12");
  EXPECT_TRUE(bar->Markers().at(7)->Find("Check")->ActiveSelf());
  EXPECT_TRUE(bar->Markers().at(12)->Find("Check")->ActiveSelf());
  EXPECT_FALSE(bar->Markers().at(17)->Find("Check")->ActiveSelf());
  MsgManager::Instance().SendMessage(MsgDefine::CALLBACK_FRESH_BATTLE_COIN, 1234567);
  EXPECT_EQ(TextAt("BattleStateUI/Frame/Gold"), MathUtils::GetHugeValueNum(1234567));
  // A dialogue hides the bar.
  MsgManager::Instance().SendMessage(MsgDefine::BATTLE_ON_DIALOGUE, true);
  EXPECT_FALSE(driver.IsActive("BattleStateUI/Frame/SettingBtn"));
  MsgManager::Instance().SendMessage(MsgDefine::BATTLE_ON_DIALOGUE, false);
  EXPECT_TRUE(driver.IsActive("BattleStateUI/Frame/SettingBtn"));
}

TEST_F(BattleScreensTest, TheLevelUpOfferGivesTheTappedSkillAndLetsTheRunGoOn) {
  ASSERT_TRUE(run.StartRun(1));
  LevelEventSystem* levels = run.Levels();
  // Experience is set to exactly what the current level asks for, which makes one level-up due
  // without any kills. InLevelUp is raised by hand because ExpLevelUp is called directly here, and
  // the tap must clear it again.
  levels->Data()->Exp = levels->LevelConfig()->Exp;
  run.World()->InLevelUp = true;
  levels->ExpLevelUp();
  ASSERT_TRUE(UIManager::Instance().CheckUI<LevelEventUI>());
  // This is a copy, so the offered ids remain available for the last check whatever the choice
  // does to the system's own list.
  const std::vector<int> offer = levels->CurrentOffer();
  ASSERT_EQ(offer.size(), 3u);
  for (int slot = 0; slot < 3; ++slot) {
    const std::string root = "LevelEventUI/Frame/Panel/Skill_" + std::to_string(slot);
    const auto* skill = ConfigManager::GetConfigByID<PassiveSkillCfg>(offer[slot]);
    EXPECT_EQ(TextAt(root + "/Name"), TextManager::GetText(skill->Name));
    EXPECT_FALSE(driver.IsActive(root + "/AdBtn"));  // no ad is loaded
  }
  Tap("LevelEventUI/Frame/Panel/Skill_1/MainBtn");
  EXPECT_FALSE(UIManager::Instance().CheckUI<LevelEventUI>());
  EXPECT_EQ(levels->PassiveList().back(), offer[1]);
  EXPECT_FALSE(run.World()->InLevelUp);
}

TEST_F(BattleScreensTest, AChapterEventShowsTheChosenResultAndEndsTheWait) {
  ASSERT_TRUE(run.StartRun(1));
  const auto* event = ConfigManager::GetConfigByID<ChapterEventCfg>(1);
  ASSERT_NE(event, nullptr);
  // The wait is switched on by hand, since the event is opened directly and not reached in the
  // run. Without this, the check that EndBtn clears the flag would prove nothing.
  run.World()->InEvent = true;
  auto* screen = dynamic_cast<ChapterEventUI*>(UIManager::Instance().OpenUI("ChapterEventUI"));
  ASSERT_NE(screen, nullptr);
  screen->SetUp(*event);
  ASSERT_EQ(screen->Choices().size(), event->Choices.size());
  EXPECT_EQ(TextAt("ChapterEventUI/Frame/Panel/Event/Desc"), TextManager::GetText(event->Desc));
  // Choices are numbered from 0 both in the config and in the object names, so index 1 and
  // Choice_1 are the same, second choice.
  const auto* choice = ConfigManager::GetConfigByID<ChapterChoiceCfg>(event->Choices[1]);
  Tap("ChapterEventUI/Frame/Panel/Event/Choices/Choice_1");
  EXPECT_TRUE(driver.IsActive("ChapterEventUI/Frame/Panel/Result"));
  EXPECT_EQ(TextAt("ChapterEventUI/Frame/Panel/Result/Desc"),
            TextManager::GetText(choice->ResultDesc));
  Tap("ChapterEventUI/Frame/Panel/Result/EndBtn");
  EXPECT_FALSE(run.World()->InEvent);
  EXPECT_FALSE(UIManager::Instance().CheckUI<ChapterEventUI>());
}

TEST_F(BattleScreensTest, ALineThatPlacesTheEnemyShowsItsTextOnlyOnceTheEnemyStands) {
  // The last wave of chapter 1 opens with the boss's entrance, whose first line places it.
  auto record = std::make_shared<ChapterCacheData>(1);
  // Chapter 1 has 25 waves, so a record standing at 24 makes the last one the first to be played.
  // It must be set before StartBattle is given the record.
  record->Wave = 24;
  run.run = record;
  run.Chapters().cacheData = record;
  ASSERT_TRUE(BattleManager::Instance().StartBattle(record));
  // When the talk begins no enemy stands yet.
  struct Opening {
    fixtures::RunFixture* run;
    int opened = 0;
    bool enemyAtOpening = true;
    void On(MsgData& msg) {
      // Messages that end a talk are dropped before the counter is touched. Every opening is
      // counted, but only the first one, when the counter is still 0, records whether an enemy
      // stood.
      if (!msg.boolArg || opened++ > 0) return;
      enemyAtOpening = run->World() != nullptr && run->World()->EnemyRole() != nullptr;
    }
  } opening{&run};
  MsgManager::Instance().AddObserver(MsgDefine::BATTLE_ON_DIALOGUE,
                                     MsgHandler(&opening, &Opening::On));
  auto line = [this] {
    DramaUI* drama = UIManager::Instance().GetUI<DramaUI>();
    return drama != nullptr ? TextAt("DramaUI/Frame/Dialogue/Panel/Line") : std::string();
  };
  bool textWithoutEnemy = false;
  int framesWithoutText = 0;
  // The dialogue is deliberately not read on here, unlike in RunUntil, so the first line stays on
  // screen for the checks. The new-enemy notice is still closed, since it isn't what this test is
  // about.
  ASSERT_TRUE(run.StepUntil([&] { return !line().empty(); }, 20000, [&] {
    if (auto* notice = UIManager::Instance().GetUI<NewUnitUI>()) notice->OnClickOk();
    if (opening.opened > 0 && line().empty()) ++framesWithoutText;
    if (!line().empty() && run.World()->EnemyRole() == nullptr) textWithoutEnemy = true;
  }));
  // The handler holds a pointer to the local `opening`, so it is taken off before that goes out of
  // scope. Removal names the same object and method as the registration.
  MsgManager::Instance().RemoveObserver(MsgDefine::BATTLE_ON_DIALOGUE,
                                        MsgHandler(&opening, &Opening::On));
  EXPECT_EQ(opening.opened, 1);
  EXPECT_FALSE(opening.enemyAtOpening);
  EXPECT_FALSE(textWithoutEnemy);
  // At least one step must have passed with the talk open and no text. Otherwise the line would
  // have come up at once, and the test would not have seen it wait for the enemy.
  EXPECT_GT(framesWithoutText, 0);
  Role* boss = run.World()->EnemyRole();
  ASSERT_NE(boss, nullptr);
  EXPECT_TRUE(driver.IsActive("DramaUI/Frame/Dialogue/Panel/EnemyName"));
  EXPECT_FALSE(driver.IsActive("DramaUI/Frame/Dialogue/Panel/PlayerName"));
  EXPECT_EQ(TextAt("DramaUI/Frame/Dialogue/Panel/EnemyName/Text"),
            TextManager::GetText(boss->Config()->Name));
  // The fight waits for the talk.
  EXPECT_TRUE(Paused());
}

TEST_F(BattleScreensWithAdsTest, TheLevelUpAdTakesTheSkillAndItsImprovedVersionOnlyWhenWatched) {
  ASSERT_TRUE(run.StartRun(1));
  // The ad has to be loaded before the offer opens, because the offer shows an ad button only when
  // there is an ad to play.
  AdsManager::Instance().RequestAd();
  ASSERT_TRUE(run.StepUntil([] { return AdsManager::Instance().HasLoadedAd(); }, 600));
  LevelEventSystem* levels = run.Levels();
  levels->Data()->Exp = levels->LevelConfig()->Exp;
  run.World()->InLevelUp = true;
  levels->ExpLevelUp();
  auto* offer = UIManager::Instance().GetUI<LevelEventUI>();
  ASSERT_NE(offer, nullptr);
  // One ad button, on the first skill that has an improved version.
  const std::vector<int> ids = levels->CurrentOffer();
  int first = -1;
  // The loop stops at the first match because `first` is then no longer negative. An ADplus of 0
  // means the skill has no improved version; with values 0, 7, 9 the button belongs on slot 1.
  for (int slot = 0; slot < 3 && first < 0; ++slot)
    if (ConfigManager::GetConfigByID<PassiveSkillCfg>(ids[slot])->ADplus != 0) first = slot;
  ASSERT_GE(first, 0);
  EXPECT_EQ(offer->AdSlot(), first);
  for (int slot = 0; slot < 3; ++slot) {
    EXPECT_EQ(driver.IsActive("LevelEventUI/Frame/Panel/Skill_" + std::to_string(slot) + "/AdBtn"),
              slot == first);
  }
  const int plus = ConfigManager::GetConfigByID<PassiveSkillCfg>(ids[first])->ADplus;
  Tap("LevelEventUI/Frame/Panel/Skill_" + std::to_string(first) + "/AdBtn");
  // The network reports back: first an ad closed early, then one watched to its end.
  struct Tips {
    int count = 0;
    void On(MsgData&) { ++count; }
  } notOver;
  MsgManager::Instance().AddObserver(MsgDefine::WARRNING_AD_NOT_OVER, MsgHandler(&notOver, &Tips::On));
  MsgData* early = MsgData::Obtain();
  early->msg1 = MsgDefine::ADINFO_LEVEL_EVENT;
  early->boolArg = false;
  MsgManager::Instance().SendMessage(MsgDefine::SYSTEM_ADS_WATCHED, early);
  // An ad closed early costs the player nothing: one tip is sent, the offer stays open and the
  // level-up goes on waiting, so a skill can still be taken.
  EXPECT_EQ(notOver.count, 1);
  EXPECT_TRUE(UIManager::Instance().CheckUI<LevelEventUI>());
  EXPECT_TRUE(run.World()->InLevelUp);
  MsgData* watched = MsgData::Obtain();
  watched->msg1 = MsgDefine::ADINFO_LEVEL_EVENT;
  watched->boolArg = true;
  MsgManager::Instance().SendMessage(MsgDefine::SYSTEM_ADS_WATCHED, watched);
  MsgManager::Instance().RemoveObserver(MsgDefine::WARRNING_AD_NOT_OVER,
                                        MsgHandler(&notOver, &Tips::On));
  EXPECT_FALSE(UIManager::Instance().CheckUI<LevelEventUI>());
  const std::vector<int>& taken = levels->PassiveList();
  ASSERT_GE(taken.size(), 2u);
  // The offered skill is added first and its improved version after it, so the two stand at the
  // end of the list in that order.
  EXPECT_EQ(taken[taken.size() - 2], ids[first]);
  EXPECT_EQ(taken.back(), plus);
}

TEST_F(BattleScreensWithAdsTest, TheSecondChanceCountsDownFromTenAndEndsTheRunAfterElevenSeconds) {
  ASSERT_TRUE(run.StartRun(1));
  ASSERT_TRUE(RunUntil([] { return UIManager::Instance().CheckUI<ADRestartUI>(); }, 200000));
  ASSERT_TRUE(driver.WaitFor("ADRestartUI/Frame/Panel/AdBtn")) << driver.Error();
  EXPECT_EQ(TextAt("ADRestartUI/Frame/Panel/Count"), "10");
  EXPECT_EQ(TextAt("ADRestartUI/Frame/Panel/Times"), "3");
  // The waits add up to the eleven seconds: after 1 s the count is 9, after 10 s it is 0 and the
  // run is still alive. The last 1050 ms pass the 11 s mark with 50 ms to spare, so frame rounding
  // can't leave the screen open.
  driver.Wait(1000);
  EXPECT_EQ(TextAt("ADRestartUI/Frame/Panel/Count"), "9");
  driver.Wait(9000);
  EXPECT_EQ(TextAt("ADRestartUI/Frame/Panel/Count"), "0");
  EXPECT_FALSE(run.World()->IsGameOver);
  driver.Wait(1050);
  EXPECT_FALSE(UIManager::Instance().CheckUI<ADRestartUI>());
  EXPECT_TRUE(run.World()->IsGameOver);
  EXPECT_FALSE(run.World()->IsWin);
}

}  // namespace
}  // namespace vornel
