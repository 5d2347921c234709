/*
 * Plays the shop, the purchase dialog, training and missions through taps and typing, then
 * compares the labels with the wallet, the owned items and the config tables. Each test starts
 * with EnterLobby, which prepares the profile and loads the lobby; OpenTab works from that lobby.
 * Expected prices, rates and times come mostly from the tables or the screen itself, so
 * rebalancing them need not break a test. The purchase of gold and the training step are followed
 * by a restart to see that the result was saved, and a mission is finished by moving the clock
 * instead of waiting.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "campaign/ChapterSystem.h"
#include "data/assets/LoadManager.h"
#include "engine/services/Clock.h"
#include "data/config/ConfigManager.h"
#include "data/config/ProgressionConfigs.h"
#include "engine/platform/InputEvent.h"
#include "engine/ui/Text.h"
#include "progression/EquipmentSystem.h"
#include "progression/MissionSystem.h"
#include "progression/TrainingSystem.h"
#include "progression/WalletSystem.h"
#include "ui/screens/ItemBuyUI.h"
#include "ui/screens/LobbyGame.h"

namespace vornel::test {
namespace {

class ProgressionScreensTest : public LobbyGame {
 public:
  ProgressionScreensTest() {
    // A fixed wall clock: missions and stamina count from it.
    engine::Clock::Set(std::chrono::sys_days{std::chrono::year{2026} / 3 / 14} + std::chrono::hours{9});
  }
  // The clock is set through static calls and outlives the fixture, so without this reset later
  // tests in the same process would start at the fixed date.
  ~ProgressionScreensTest() override { engine::Clock::Reset(); }

  // Has to stay void, because the ASSERT macros leave a function with a plain return. With gold at
  // 0 the wallet is left as the boot made it.
  void EnterLobby(int gold = 0) {
    Boot();
    ChapterSystem* chapters = Aspect<ChapterSystem>();
    chapters->data.IsNewer = false;
    chapters->data.HasJudge = true;
    chapters->Save();
    // Paid in before the lobby scene loads, so the lobby and its tabs open with the amount already
    // there.
    if (gold > 0) Aspect<WalletSystem>()->GoldGet(gold, false);
    UIManager::Instance().CloseAllUI();
    ASSERT_TRUE(LoadManager::Instance().StartLoadLevel(LoadManager::LOBBY_SCENE_ID));
    // Both conditions are needed: the loading screen is still fading out for some frames after
    // IsLoading turns false.
    ASSERT_TRUE(FramesUntil([this] { return !LoadManager::Instance().IsLoading() && !IsOpen("LoadingUI"); }));
  }
  void OpenTab(const std::string& tab, const std::string& screen) {
    Tap("LobbyUI/Frame/Tabs/" + tab);
    ASSERT_TRUE(IsOpen(screen)) << tab;
  }
};

TEST_F(ProgressionScreensTest, ABoughtOutDailyEntryShowsZeroLeftInRedAndTheGoldStaysAfterARestart) {
  EnterLobby();
  OpenTab("Shop", "ShopUI");
  const std::string entry = "ShopUI/Frame/List/Viewport/Content/Shop101";
  EXPECT_EQ(TextAt(entry + "/Limit"), "Left today 1");
  Tap(entry);
  // The wallet was empty before the tap, so the whole 300 comes from this one entry.
  EXPECT_EQ(Aspect<WalletSystem>()->GoldCurrent(), 300);
  EXPECT_EQ(TextAt("LobbyUI/Frame/Top/Gold/Value"), "300");
  EXPECT_EQ(TextAt(entry + "/Limit"), "Left today 0");
  auto* limit = Find(entry + "/Limit")->GetComponent<engine::Text>();
  // Red is judged by channel: strong red with weak green. White text has green at 1 and would fail
  // the second check.
  EXPECT_GT(limit->GetColor().r, 0.9f);
  EXPECT_LT(limit->GetColor().g, 0.5f);
  Restart();
  EXPECT_EQ(Aspect<WalletSystem>()->GoldCurrent(), 300);
}

TEST_F(ProgressionScreensTest, ThePurchaseQuantityStaysWithinOneAndNinetyNine) {
  EnterLobby(20000);
  auto* buy = UIManager::Instance().OpenUI<ItemBuyUI>();
  ASSERT_NE(buy, nullptr);
  buy->SetUp(ChapterSystem::SweepTicketId, 95);
  Frames(10);
  const std::string panel = "ItemBuyUI/Frame/Panel/";
  // Each row sets its own start, so the order of rows doesn't matter. 95 + 10 = 105 is held at 99
  // and 5 - 10 = -5 at 1, while 12 - 1 = 11 and 12 + 10 = 22 pass through unchanged.
  const struct {
    int from;
    const char* control;
    int to;
  } steps[] = {{95, "Plus10", 99}, {99, "Plus1", 99}, {98, "Plus1", 99}, {89, "Plus10", 99},
               {5, "Minus10", 1},  {1, "Minus1", 1},  {12, "Minus1", 11}, {12, "Plus10", 22}};
  for (const auto& s : steps) {
    buy->SetUp(ChapterSystem::SweepTicketId, s.from);
    Tap(panel + "Quantity/" + s.control);
    EXPECT_EQ(buy->Quantity(), s.to) << s.from << " " << s.control;
    EXPECT_EQ(TextAt(panel + "Quantity/Input/Text"), std::to_string(s.to));
  }
  // Typed: 100 or more becomes 99 with the notice, 0 becomes 1.
  ASSERT_TRUE(driver.Type(panel + "Quantity/Input", "150")) << driver.Error();
  ASSERT_TRUE(driver.PressKey(engine::Key::Return));
  EXPECT_EQ(buy->Quantity(), 99);
  ASSERT_TRUE(driver.Type(panel + "Quantity/Input", "")) << driver.Error();
  // Two presses, one for each digit of the 99 left by the step before. Return then commits a field
  // with no number in it, which must give 1.
  for (int i = 0; i < 2; ++i) ASSERT_TRUE(driver.PressKey(engine::Key::Backspace));
  ASSERT_TRUE(driver.PressKey(engine::Key::Return));
  EXPECT_EQ(buy->Quantity(), 1);

  // Sets a known quantity again, so that the item count and the cost below both rest on 3. The
  // starting 20000 has to cover three tickets.
  buy->SetUp(ChapterSystem::SweepTicketId, 3);
  Tap(panel + "BuyBtn");
  EXPECT_EQ(Aspect<EquipmentSystem>()->GetItemNum(ChapterSystem::SweepTicketId), 3);
  const ItemCfg* ticket = ConfigManager::GetConfigByID<ItemCfg>(ChapterSystem::SweepTicketId);
  ASSERT_NE(ticket, nullptr);
  EXPECT_EQ(Aspect<WalletSystem>()->GoldCurrent(), 20000 - 3 * ticket->Price);
}

TEST_F(ProgressionScreensTest, TrainingALevelCostsItsPriceAndSurvivesARestart) {
  EnterLobby(5000);
  OpenTab("Training", "TrainingUI");
  const std::string line = "TrainingUI/Frame/List/Viewport/Content/Training1";
  const int level = Aspect<TrainingSystem>()->GetTrainingLevel(1);
  // Read before the tap, since the label may change with the new level. std::stoi stops at the
  // first character that isn't part of a number, so the price must be shown in plain digits, not
  // in the shortened K form.
  const std::string price = TextAt(line + "/UpBtn/Price");
  EXPECT_TRUE(Shown(line + "/RedPoint"));
  Tap(line + "/UpBtn");
  EXPECT_EQ(Aspect<TrainingSystem>()->GetTrainingLevel(1), level + 1);
  EXPECT_EQ(Aspect<WalletSystem>()->GoldCurrent(), 5000 - std::stoi(price));
  EXPECT_NE(TextAt(line + "/Name").find("Lv." + std::to_string(level + 1)), std::string::npos);
  Restart();
  EXPECT_EQ(Aspect<TrainingSystem>()->GetTrainingLevel(1), level + 1);
}

TEST_F(ProgressionScreensTest, TrainingRatesReadInPerCentLikeEveryOtherScreen) {
  EnterLobby();
  TrainingSystem* training = Aspect<TrainingSystem>();
  training->data.keyValues[40] = 2;  // critical rate, per mille in the table
  training->data.keyValues[42] = 1;  // dodge rate
  training->data.keyValues[1] = 2;   // health, a plain number
  OpenTab("Training", "TrainingUI");
  // Gives -1 for a row that isn't in the table, so a missing row doesn't end in a null
  // dereference.
  const auto value = [](int row) {
    const TraningCfg* cfg = ConfigManager::GetConfigByID<TraningCfg>(row);
    return cfg != nullptr ? cfg->Value : -1;
  };
  // Keeps one decimal and drops it when it is zero: 25 per mille becomes "2.5" and 30 becomes "3".
  const auto perCent = [](int perMille) {
    return std::to_string(perMille / 10) + (perMille % 10 != 0 ? "." + std::to_string(perMille % 10) : "");
  };
  const struct {
    const char* line;
    std::string shown;
  } cases[] = {{"Training40", "Critical rate <color=#2BFF17>" + perCent(value(4002)) + "</color>%"},
               {"Training42", "Dodge rate <color=#2BFF17>" + perCent(value(4201)) + "</color>%"},
               {"Training1", "Max health <color=#2BFF17>" + std::to_string(value(102)) + "</color>"}};
  for (const auto& c : cases) {
    EXPECT_EQ(TextAt("TrainingUI/Frame/List/Viewport/Content/" + std::string(c.line) + "/Desc"), c.shown);
  }
}

TEST_F(ProgressionScreensTest, AMissionRunsForItsTimeThenIsCollected) {
  EnterLobby();
  OpenTab("Mission", "MissionUI");
  const std::string item = "MissionUI/Frame/List/Viewport/Content/Mission1";
  EXPECT_EQ(TextAt(item + "/ActBtn/Label"), "Start");
  Tap(item + "/ActBtn");
  EXPECT_FALSE(Shown(item + "/ActBtn"));
  EXPECT_TRUE(Shown(item + "/Bar"));
  const MissionCfg* cfg = ConfigManager::GetConfigByID<MissionCfg>(1);
  ASSERT_NE(cfg, nullptr);
  // Moves on by exactly the mission's own time in seconds, with nothing added for slack.
  engine::Clock::Advance(std::chrono::seconds(cfg->Time));
  // The game comes back to the lobby tab: the list is rebuilt from the stored times.
  Tap("LobbyUI/Frame/Tabs/Chapter");
  OpenTab("Mission", "MissionUI");
  EXPECT_TRUE(Shown(item + "/RedPoint"));
  EXPECT_EQ(TextAt(item + "/ActBtn/Label"), "Collect");
  EXPECT_TRUE(Shown("LobbyUI/Frame/Tabs/Mission/RedPoint"));
  Tap(item + "/ActBtn");
  // A lower bound, not an exact sum: the wallet started at 0 and must now hold at least the first
  // value of the mission's config.
  EXPECT_GE(Aspect<WalletSystem>()->GoldCurrent(), cfg->Value1[0]);
}

TEST_F(ProgressionScreensTest, ANewPlayerHasOnlyTheOpenMissionsAndIsToldWhatOpensTheRest) {
  EnterLobby();
  OpenTab("Mission", "MissionUI");
  const std::string content = "MissionUI/Frame/List/Viewport/Content/";
  int open = 0;
  for (const MissionCfg& cfg : ConfigManager::GetConfigList<MissionCfg>()) {
    const std::string item = content + "Mission" + std::to_string(cfg.ID);
    SCOPED_TRACE(item);
    // An UnlockChapter of 0 means open from the start. Otherwise it is the chapter to clear, and
    // the Time label carries that notice in place of the action button.
    if (cfg.UnlockChapter == 0) {
      ++open;
      EXPECT_TRUE(Shown(item + "/ActBtn"));
      continue;
    }
    EXPECT_FALSE(Shown(item + "/ActBtn"));
    EXPECT_TRUE(Shown(item + "/Time"));
    EXPECT_EQ(TextAt(item + "/Time"), "Clear chapter " + std::to_string(cfg.UnlockChapter) + " to unlock");
  }
  EXPECT_EQ(open, 1) << "a new player starts with the patrol alone";

  // Clearing the chapter a mission names opens it.
  const auto missions = ConfigManager::GetConfigList<MissionCfg>();
  ASSERT_FALSE(missions.empty());
  const MissionCfg& last = missions[missions.size() - 1];
  // Set to exactly the chapter the mission names, so reaching that chapter must be enough. The
  // check proves something only while the last row of the table is a locked one.
  Aspect<ChapterSystem>()->data.LastPassChapterId = last.UnlockChapter;
  Tap("LobbyUI/Frame/Tabs/Chapter");
  OpenTab("Mission", "MissionUI");
  const std::string item = content + "Mission" + std::to_string(last.ID);
  EXPECT_TRUE(Shown(item + "/ActBtn"));
  EXPECT_FALSE(Shown(item + "/Time"));
}

}  // namespace
}  // namespace vornel::test
