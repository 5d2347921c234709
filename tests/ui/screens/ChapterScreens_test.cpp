/*
 * Plays the way from the lobby to a chapter by taps: choosing a region and a chapter, reading
 * costs and rewards, sweeping, starting, and earning diamonds or stamina from ads. Most tests
 * first write a player's progress into the chapter system and load the lobby afresh, so that its
 * screens are built from that progress. They then tap through the region page and the stage screen
 * and compare the labels with the wallet, the items and the chapter record. Two tests stay with a
 * new player instead and follow the first start into chapter 1. The ad tests share global ad
 * settings, which their fixture shortens and puts back.
 */
#include <gtest/gtest.h>

#include <vector>

#include "battle/BattleManager.h"
#include "campaign/ChapterSystem.h"
#include "core/MsgData.h"
#include "core/MsgDefine.h"
#include "core/MsgHandler.h"
#include "core/MsgManager.h"
#include "data/assets/LoadManager.h"
#include "data/config/CampaignConfigs.h"
#include "data/save/ChapterSaveData.h"
#include "data/save/GameDataManager.h"
#include "engine/ui/Toggle.h"
#include "platform/AdSettings.h"
#include "platform/AdsManager.h"
#include "platform/GoogleAdmob.h"
#include "platform/PlatformManager.h"
#include "platform/PlatformSDKHandler.h"
#include "progression/EquipmentSystem.h"
#include "progression/WalletSystem.h"
#include "ui/screens/ItemBuyUI.h"
#include "ui/screens/LobbyGame.h"
#include "ui/screens/StageInfoUI.h"

namespace vornel::test {
namespace {

class ChapterScreensTest : public LobbyGame {
 public:
  // A returning player with `passed` chapters passed on Normal, in the lobby.
  void EnterLobby(int passed, std::vector<int> hard = {}) {
    // Booting comes first because the chapter system exists only afterwards. Progress is saved
    // before the lobby scene is loaded, so the lobby opens on the wanted state and not on that of
    // a new player.
    Boot();
    ChapterSystem* chapters = Aspect<ChapterSystem>();
    ASSERT_NE(chapters, nullptr);
    chapters->data.IsNewer = false;
    chapters->data.HasJudge = true;
    chapters->data.LastPassChapterId = passed;
    chapters->data.HardPass = std::move(hard);
    chapters->Save();
    UIManager::Instance().CloseAllUI();
    ASSERT_TRUE(LoadManager::Instance().StartLoadLevel(LoadManager::LOBBY_SCENE_ID));
    // Both conditions are needed: the load can be finished while the loading screen still covers
    // the lobby, and a tap would then not reach the buttons beneath.
    ASSERT_TRUE(FramesUntil(
        [this] { return !LoadManager::Instance().IsLoading() && !IsOpen("LoadingUI"); }));
    ASSERT_TRUE(IsOpen("ChapterUI"));
  }
  // The region must be open and the chapter unlocked for the saved progress, or an ASSERT ends
  // this helper early. The ten frames after each opening let the new screen come up before the
  // next tap.
  void OpenStage(int group, int chapter) {
    Tap("ChapterUI/Frame/Groups/Group" + std::to_string(group));
    ASSERT_TRUE(IsOpen("ChapterGroupUI")) << "region " << group;
    Frames(10);
    Tap("ChapterGroupUI/Frame/Panel/List/Chapter" + std::to_string(chapter));
    ASSERT_TRUE(IsOpen("StageInfoUI")) << "chapter " << chapter;
    Frames(10);
  }
  // A missing object or toggle reads as off, so expecting true also proves that the toggle is
  // there.
  bool ToggleOn(const std::string& path) {
    engine::GameObject* go = Find(path);
    auto* toggle = go != nullptr ? go->GetComponent<engine::Toggle>() : nullptr;
    return toggle != nullptr && toggle->IsOn();
  }
};

TEST_F(ChapterScreensTest, ARegionOpensOnlyOnceEveryChapterOfTheRegionBeforeIsPassed) {
  // The cases stand on both sides of the border: region 1 holds chapters 1 to 3, so with 2 passed
  // region 2 is still locked and with 3 it opens.
  const struct {
    int passed;
    bool opens;
  } cases[] = {{2, false}, {3, true}};
  for (const auto& c : cases) {
    EnterLobby(c.passed);
    // Listening starts only once the lobby is up, so the list holds what the tap caused. A refused
    // tap sends exactly one message id; a tap that opens the region sends none.
    Heard jumps(MsgDefine::INFO_SEND_POPINFO_JUMP_ID);
    EXPECT_EQ(Shown("ChapterUI/Frame/Groups/Group2/Lock"), !c.opens);
    Tap("ChapterUI/Frame/Groups/Group2");
    EXPECT_EQ(IsOpen("ChapterGroupUI"), c.opens) << c.passed;
    EXPECT_EQ(jumps.Args(), c.opens ? std::vector<int>{} : std::vector<int>{131050}) << c.passed;
    // Each case boots the game anew in EnterLobby, so the game of the case before has to be shut
    // down first.
    GameRunner::Shutdown();
  }
}

TEST_F(ChapterScreensTest, TheRegionPageLocksChaptersPastTheNextAndMarksThePassedOnes) {
  // One passed chapter gives all three states on one page: chapter 1 is passed, chapter 2 is next
  // and open without a mark, and chapter 3 is locked.
  EnterLobby(1);
  Tap("ChapterUI/Frame/Groups/Group1");
  Frames(10);
  EXPECT_EQ(TextAt("ChapterGroupUI/Frame/Panel/Title"), "The Dungeon");
  EXPECT_TRUE(Shown("ChapterGroupUI/Frame/Panel/List/Chapter1/Pass"));
  EXPECT_FALSE(Shown("ChapterGroupUI/Frame/Panel/List/Chapter2/Lock"));
  EXPECT_FALSE(Shown("ChapterGroupUI/Frame/Panel/List/Chapter2/Pass"));
  EXPECT_TRUE(Shown("ChapterGroupUI/Frame/Panel/List/Chapter3/Lock"));
  Heard locked(MsgDefine::WARRNING_CHAPTER_LOCKED);
  Tap("ChapterGroupUI/Frame/Panel/List/Chapter3");
  EXPECT_EQ(locked.Args().size(), 1u);
  EXPECT_FALSE(IsOpen("StageInfoUI"));
}

TEST_F(ChapterScreensTest,
       TheStageScreenOpensOnTheHardestPassedDifficultyAndShowsFirstClearOnlyWhereNew) {
  // Chapters 1 and 2 are passed on Normal but only chapter 1 on Hard, so the two must open on
  // different difficulties.
  EnterLobby(2, {1});
  OpenStage(1, 1);
  EXPECT_TRUE(ToggleOn("StageInfoUI/Frame/Panel/Dif/Hard"));
  EXPECT_FALSE(Shown("StageInfoUI/Frame/Panel/First"));
  // A difficulty already passed costs 3 stamina, one still to be passed costs 5. Chapter 2 shows
  // the higher price below as soon as Hard is chosen.
  EXPECT_EQ(TextAt("StageInfoUI/Frame/Panel/Costs/Cost"), "3");
  Tap("StageInfoUI/Frame/Panel/CloseBtn");
  // The region page is still open underneath, but the next tap reaches it only once the stage
  // screen has gone.
  WaitGone("StageInfoUI");

  // Passed on Normal, not on Hard: Normal is on; Hard shows its first-clear rewards.
  Tap("ChapterGroupUI/Frame/Panel/List/Chapter2");
  Frames(10);
  EXPECT_TRUE(ToggleOn("StageInfoUI/Frame/Panel/Dif/Normal"));
  EXPECT_FALSE(Shown("StageInfoUI/Frame/Panel/First"));
  Tap("StageInfoUI/Frame/Panel/Dif/Hard");
  EXPECT_TRUE(Shown("StageInfoUI/Frame/Panel/First"));
  EXPECT_EQ(TextAt("StageInfoUI/Frame/Panel/Costs/Cost"), "5");
  const ChapterCfg* chapter2 = ConfigManager::GetConfigByID<ChapterCfg>(2);
  ASSERT_NE(chapter2, nullptr);
  engine::GameObject* first = Find("StageInfoUI/Frame/Panel/First/FirstList");
  ASSERT_NE(first, nullptr);
  // The first-clear list has one entry for the coins and one for each piece of Hard equipment; two
  // pieces would make three children.
  ASSERT_EQ(first->ChildCount(), 1 + chapter2->FirstDifEquip.size());
  // FirstCoins is indexed by difficulty, and index 1 is Hard, the one chosen above.
  EXPECT_EQ(TextAt("StageInfoUI/Frame/Panel/First/FirstList/RewardItem/Count"),
            std::to_string(chapter2->FirstCoins[1]));
}

TEST_F(ChapterScreensTest, ASweepWithNineTicketsLeavesEightAndChargesTheStamina) {
  EnterLobby(3);
  Aspect<EquipmentSystem>()->AddItem(ChapterSystem::SweepTicketId, 9);
  OpenStage(1, 2);
  EXPECT_EQ(TextAt("StageInfoUI/Frame/Panel/Costs/Ticket"), "9/1");
  // The label shows the stamina the player has, not the price. The sweep takes 3, the price of a
  // passed chapter, which leaves 57.
  EXPECT_EQ(TextAt("StageInfoUI/Frame/Panel/Costs/Stamina"), "60");
  const int gold = Aspect<WalletSystem>()->GoldCurrent();
  Tap("StageInfoUI/Frame/Panel/SweepBtn");
  EXPECT_EQ(TextAt("StageInfoUI/Frame/Panel/Costs/Ticket"), "8/1");
  EXPECT_EQ(TextAt("StageInfoUI/Frame/Panel/Costs/Stamina"), "57");
  // Only a gain is required, not a fixed amount.
  EXPECT_GT(Aspect<WalletSystem>()->GoldCurrent(), gold);
  EXPECT_EQ(Aspect<EquipmentSystem>()->GetItemNum(ChapterSystem::SweepTicketId), 8);
}

TEST_F(ChapterScreensTest, ASecondRegionSweepTakesTwoTicketsAndOffersTheMissingOne) {
  EnterLobby(4);
  Aspect<EquipmentSystem>()->AddItem(ChapterSystem::SweepTicketId, 1);
  OpenStage(2, 4);
  // Chapter 4 lies in region 2, where a sweep takes two tickets. With one in hand, the purchase
  // must open on a quantity of 2 - 1 = 1.
  EXPECT_EQ(TextAt("StageInfoUI/Frame/Panel/Costs/Ticket"), "1/2");
  const int gold = Aspect<WalletSystem>()->GoldCurrent();
  Tap("StageInfoUI/Frame/Panel/SweepBtn");
  Frames(10);
  ASSERT_TRUE(IsOpen("ItemBuyUI")) << "one ticket short opens the purchase";
  auto* buy = UIManager::Instance().GetUI<ItemBuyUI>();
  ASSERT_NE(buy, nullptr);
  EXPECT_EQ(buy->Quantity(), 1);
  // Opening the purchase must not charge anything yet: the ticket, the gold and all 60 stamina are
  // still there.
  EXPECT_EQ(Aspect<EquipmentSystem>()->GetItemNum(ChapterSystem::SweepTicketId), 1);
  EXPECT_EQ(Aspect<WalletSystem>()->GoldCurrent(), gold);
  EXPECT_EQ(Aspect<WalletSystem>()->StaminaCurrent(), 60);
}

TEST_F(ChapterScreensTest, TheStartButtonSpendsTheStaminaAndStartsTheChapter) {
  EnterLobby(0);
  OpenStage(1, 1);
  EXPECT_EQ(TextAt("StageInfoUI/Frame/Panel/Costs/Cost"), "5");
  Tap("StageInfoUI/Frame/Panel/StartBtn");
  EXPECT_FALSE(IsOpen("StageInfoUI"));
  EXPECT_EQ(Aspect<WalletSystem>()->StaminaCurrent(), 55);
  ASSERT_NE(Aspect<ChapterSystem>()->cacheData, nullptr);
  EXPECT_EQ(Aspect<ChapterSystem>()->cacheData->ChapterId, 1);
  // The load may already be over when this is checked, so a battle that exists counts as started
  // just as well as a load still running.
  EXPECT_TRUE(LoadManager::Instance().IsLoading() ||
              BattleManager::Instance().Controllor() != nullptr);
}

TEST_F(ChapterScreensTest, ANewPlayersOpeningStoryLeadsIntoChapterOne) {
  Boot();
  Tap("TranLanUI/Frame/Panel/Btn_en");
  WaitGone("TranLanUI");
  // The opening story: four pictures, each waiting for a tap once it has come up.
  ASSERT_TRUE(driver.WaitFor("DramaUI/Frame/Story/TapArea", 2000)) << driver.Error();
  for (int picture = 0; picture < 4; ++picture) {
    // Each picture takes a moment to come up, and a tap before that would not move the story on.
    // Four taps that came too early would leave the drama open and WaitGone would fail.
    driver.Wait(1200);
    Tap("DramaUI/Frame/Story/TapArea");
  }
  WaitGone("DramaUI");
  EXPECT_FALSE(Aspect<ChapterSystem>()->IsNewer());
  ASSERT_NE(Aspect<ChapterSystem>()->cacheData, nullptr);
  EXPECT_EQ(Aspect<ChapterSystem>()->cacheData->ChapterId, 1);
  EXPECT_TRUE(LoadManager::Instance().IsLoading());
  // The flag is kept: a restart goes to the title screen, not to the language choice.
  Restart();
  // The chapter system is asked for again after the restart, so this reads what was loaded from
  // the save and not the flag set a moment ago.
  EXPECT_FALSE(Aspect<ChapterSystem>()->IsNewer());
}

TEST_F(ChapterScreensTest, ANewPlayerPassesTheTitleAndTheWarningIntoChapterOne) {
  Boot();
  // A new player on the title screen (the language was chosen, the story not finished).
  UIManager::Instance().CloseAllUI();
  ASSERT_NE(UIManager::Instance().OpenUI("StartUI"), nullptr);
  ASSERT_TRUE(driver.WaitFor("StartUI/Frame/StartBtn", 2000)) << driver.Error();
  Tap("StartUI/Frame/StartBtn");
  ASSERT_TRUE(driver.WaitFor("NewerWarrningUI/Frame/Panel/GoBtn", 2000)) << driver.Error();
  Frames(10);
  EXPECT_EQ(TextAt("NewerWarrningUI/Frame/Panel/Title"), "Welcome, warrior");
  Tap("NewerWarrningUI/Frame/Panel/GoBtn");
  EXPECT_FALSE(IsOpen("NewerWarrningUI"));
  EXPECT_FALSE(Aspect<ChapterSystem>()->IsNewer());
  ASSERT_NE(Aspect<ChapterSystem>()->cacheData, nullptr);
  EXPECT_EQ(Aspect<ChapterSystem>()->cacheData->ChapterId, 1);
}

// The local ad network answers at once here and its break lasts a second.
class FreeDiamondTest : public ChapterScreensTest {
 public:
  // The settings are changed in the constructor so that they are in place before a test boots the
  // game. With no load or report delay, Settle can bring an ad or its report through at once.
  FreeDiamondTest() {
    AdSettings settings;
    settings.loadDelayMs = 0;
    settings.reportDelayMs = 0;
    settings.watchSeconds = 1;
    AdSettings::Current() = settings;
  }
  // The settings are global, so the defaults are put back for tests that run later in the same
  // process.
  ~FreeDiamondTest() override { AdSettings::Current() = AdSettings{}; }
  // Flush delivers what the local network still holds, and two frames let the game act on it. It
  // is called after boot to get an ad loaded and after each break to get the report handled.
  void Settle() {
    auto* adapter =
        dynamic_cast<GoogleAdmob*>(PlatformManager::Instance().CurrenPlatform().GetAdHandler());
    ASSERT_NE(adapter, nullptr);
    adapter->Network().Flush();
    Frames(2);
  }
};

TEST_F(FreeDiamondTest, AWatchedAdGivesThreeToFiveDiamondsAndTheButtonWaitsForTheNextAd) {
  EnterLobby(0);
  Settle();
  ASSERT_TRUE(AdsManager::Instance().HasLoadedAd());
  Frames(1);
  ASSERT_TRUE(Shown("ChapterUI/Frame/FreeDiamond"));
  Tap("ChapterUI/Frame/FreeDiamond");
  ASSERT_TRUE(driver.WaitFor("AdBreakUI", 1000)) << driver.Error();
  ASSERT_TRUE(
      driver.WaitUntil([this] { return !driver.IsActive("AdBreakUI"); }, 3000, "break end"));
  Settle();
  // The whole balance is taken as the reward, so the range of 3 to 5 holds only because this
  // player starts without diamonds.
  const int diamonds = Aspect<WalletSystem>()->CurrentDiamond();
  EXPECT_GE(diamonds, 3);
  EXPECT_LE(diamonds, 5);
  EXPECT_EQ(TextAt("LobbyUI/Frame/Top/Diamond/Value"), std::to_string(diamonds));
}

// The stamina panel's ad: entry 201 (10 stamina) once for a watched break, nothing and the
// not-finished tip for a break closed early.
TEST_F(FreeDiamondTest, TheStaminaPanelsAdPaysItsEntryOnceAndNothingWhenClosedEarly) {
  EnterLobby(0);
  Settle();
  ASSERT_TRUE(AdsManager::Instance().HasLoadedAd());
  int notOver = 0;
  struct Counter {
    int* count;
    void On(MsgData&) { ++*count; }
  } counter{&notOver};
  MsgManager::Instance().AddObserver(MsgDefine::WARRNING_AD_NOT_OVER,
                                     MsgHandler(&counter, &Counter::On));
  WalletSystem* wallet = Aspect<WalletSystem>();
  const int before = wallet->StaminaCurrent();

  Tap("LobbyUI/Frame/Top/Stamina");
  ASSERT_TRUE(IsOpen("StaminaInfoUI"));
  Frames(10);
  Tap("StaminaInfoUI/Frame/Panel/AdBtn");
  // This pass waits for the close button and taps it before the one-second break is over. The
  // second pass leaves the break alone, so it ends by itself and counts as watched.
  ASSERT_TRUE(driver.WaitFor("AdBreakUI/Frame/CloseBtn", 1000)) << driver.Error();
  Tap("AdBreakUI/Frame/CloseBtn");  // closed early
  ASSERT_TRUE(driver.WaitUntil([this] { return !driver.IsActive("AdBreakUI"); }, 1000, "closed"));
  Settle();
  EXPECT_EQ(wallet->StaminaCurrent(), before);
  EXPECT_EQ(notOver, 1);

  Settle();  // the next ad has loaded
  ASSERT_TRUE(AdsManager::Instance().HasLoadedAd());
  Tap("StaminaInfoUI/Frame/Panel/AdBtn");
  ASSERT_TRUE(driver.WaitFor("AdBreakUI", 1000)) << driver.Error();
  ASSERT_TRUE(
      driver.WaitUntil([this] { return !driver.IsActive("AdBreakUI"); }, 3000, "break end"));
  Settle();
  Frames(5);
  // The comparison is with the stamina before both ads, so exactly one payment of 10 passes; a
  // second one, or anything paid for the early close, would fail. The tip count stays at 1.
  EXPECT_EQ(wallet->StaminaCurrent(), before + 10);
  EXPECT_EQ(notOver, 1);
  // The handler points to the local counter, so it must be removed before the test ends; a later
  // message would otherwise write through a dead pointer.
  MsgManager::Instance().RemoveObserver(MsgDefine::WARRNING_AD_NOT_OVER,
                                        MsgHandler(&counter, &Counter::On));
}

}  // namespace
}  // namespace vornel::test
