/*
 * Plays the campaign's chapter flow from start to payout: charging and refusing starts, settling a
 * won or lost run, sweeping a passed chapter, retrying, moving on to the next one and reloading
 * after a relaunch. The helpers write straight into the systems' records and save them, so memory
 * and storage agree before the call under test. A started run lives in cacheData and in a stored
 * copy, while the battle itself is held by the BattleManager singleton. Starting also begins a
 * load, so tests that act on a running battle first let the world run until loading is done.
 */
#include "campaign/ChapterSystem.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

#include "engine/Log.h"
#include "progression/EquipmentSystem.h"
#include "progression/GemsSystem.h"
#include "progression/ProgressionWorld.h"
#include "progression/WalletSystem.h"

namespace vornel {
namespace {

using test::ProgressionWorld;

class ChapterSystemTest : public ::testing::Test {
 protected:
  // The accessors look the system up on every call and keep no reference, so they can still be
  // used after world.Relaunch().
  ChapterSystem& chapters() { return world.Get<ChapterSystem>(); }
  WalletSystem& wallet() { return world.Get<WalletSystem>(); }
  EquipmentSystem& equipment() { return world.Get<EquipmentSystem>(); }
  bool BattleRunning() const { return BattleManager::Instance().Battle() != nullptr; }

  // Replaces both records at once: leaving out hardPass empties the list of Hard clears, it does
  // not keep the earlier one.
  void SetProgress(int lastPass, std::vector<int> hardPass = {}) {
    chapters().data.LastPassChapterId = lastPass;
    chapters().data.HardPass = std::move(hardPass);
    chapters().Save();
  }
  // Sets an absolute amount, so a test can predict the rest: 20 less a passed chapter's 3 leaves
  // 17.
  void SetStamina(int value) {
    wallet().data.Stamina = value;
    wallet().Save();
  }
  // A run of `id` in progress with what it has collected so far.
  void SetRun(int id, eChapterDif dif, int gold, std::vector<std::pair<int, int>> frames = {}) {
    // A new record replaces any earlier run, so the fields not set here start from their defaults.
    chapters().cacheData = std::make_shared<ChapterCacheData>(id);
    chapters().cacheData->dif = dif;
    chapters().cacheData->Gold = gold;
    for (const auto& [equip, count] : frames) chapters().cacheData->EquipmentFrames[equip] = count;
    chapters().SaveCache();
  }
  // Copied into an ordered map so a test can compare the whole backpack with one expected value.
  std::map<int, int> Frames() {
    std::map<int, int> out;
    for (const auto& [id, count] : equipment().GetEquipmentFrames()) out[id] = count;
    return out;
  }

  // GoogleTest builds a new fixture object for each test, so progress, wallet and backpack do not
  // carry over from one test to the next.
  ProgressionWorld world;
};

// Normal counts as passed up to LastPassChapterId, while Hard counts as passed only when the id is
// in HardPass. Chapter 3 on Hard therefore costs 5 with lastPass 3 and an empty list, and 3 once
// the list holds 3. With lastPass 2 the Hard start is refused, because Normal has to be passed
// first.
TEST_F(ChapterSystemTest, StartingChargesFiveForANewChapterAndThreeForAPassedOne) {
  struct Case {
    const char* what;
    int lastPass;
    std::vector<int> hardPass;
    int id;
    eChapterDif dif;
    int cost;  // 0: refused
    const char* refusal;
  };
  const Case cases[] = {
      {"normal, passed", 3, {}, 3, eChapterDif::Normal, 3, nullptr},
      {"normal, new", 2, {}, 3, eChapterDif::Normal, 5, nullptr},
      {"hard before normal", 2, {}, 3, eChapterDif::Hard, 0, "WARRNING_PASS_NEED_FOR_HARD"},
      {"hard, new", 3, {}, 3, eChapterDif::Hard, 5, nullptr},
      {"hard, passed", 3, {3}, 3, eChapterDif::Hard, 3, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one world, so the load begun by the previous case is finished, its battle
    // ended and its run dropped before the next case sets its own records.
    world.RunUntilLoaded();
    BattleManager::Instance().EndBattle();
    chapters().cacheData.reset();
    SetProgress(c.lastPass, c.hardPass);
    SetStamina(20);
    world.ClearSent();

    // The price is quoted even for a start that will be refused: the refused Hard row has cost 0
    // because nothing is charged, yet StaminaCost answers 5.
    EXPECT_EQ(chapters().StaminaCost(c.id, c.dif), c.cost == 0 ? 5 : c.cost);
    const bool started = chapters().ChapterStart(c.id, c.dif);
    EXPECT_EQ(started, c.cost != 0);
    EXPECT_EQ(wallet().StaminaCurrent(), 20 - c.cost);
    EXPECT_EQ(BattleRunning(), started);
    if (started) {
      ASSERT_NE(chapters().cacheData, nullptr);
      // Read back from storage and not from cacheData, which shows that the start itself saves the
      // run. A new run begins with three revivals.
      const auto saved = GameDataManager::Instance().Load<ChapterCacheData>();
      ASSERT_NE(saved, nullptr);
      EXPECT_EQ(saved->ChapterId, c.id);
      EXPECT_EQ(saved->dif, c.dif);
      EXPECT_EQ(saved->RestartTime, 3);
    } else {
      // The whole message list is compared, so a refused start may send its reason and nothing
      // else.
      EXPECT_EQ(world.Keys(), (std::vector<std::string>{c.refusal}));
      EXPECT_EQ(chapters().cacheData, nullptr);
    }
  }
}

// At first all three reasons hold: chapter 1 is not passed, no weapon is worn, and 2 stamina is
// less than the 5 of a new chapter. Removing them one at a time leaves the stamina as the last
// reason, and nothing may have been charged, started or stored on the way.
TEST_F(ChapterSystemTest, StartChecksRunInOrderAndARefusalChangesNothing) {
  SetProgress(0);
  ASSERT_TRUE(equipment().EquipmentUnload(EquipmentSystem::weapon));
  SetStamina(2);
  // Hard first, then the weapon, then the stamina.
  EXPECT_FALSE(chapters().ChapterStart(1, eChapterDif::Hard));
  EXPECT_FALSE(chapters().ChapterStart(1, eChapterDif::Normal));
  // The backpack must hold at least one piece after the unload. Wearing its first piece fills the
  // weapon slot, which leaves stamina as the only obstacle.
  const int piece = equipment().GetEquipments().begin()->first;
  equipment().EquipmentSet(EquipmentSystem::weapon, piece);
  // Drops the first two refusals, so the list checked below belongs to the third start alone.
  world.ClearSent();
  EXPECT_FALSE(chapters().ChapterStart(1, eChapterDif::Normal));
  EXPECT_EQ(world.Keys({"WARRNING_PASS_NEED_FOR_HARD", "WARRNING_NO_WEAPON", "NOT_ENOUGH_STAMINA"}),
            (std::vector<std::string>{"NOT_ENOUGH_STAMINA"}));
  EXPECT_EQ(wallet().StaminaCurrent(), 2);
  EXPECT_FALSE(BattleRunning());
  EXPECT_FALSE(GameDataManager::Instance().Exist<ChapterCacheData>());
}

// Two refused starts give exactly two keys. The Hard start also lacks a weapon but reports only
// the missing Normal pass, so a start stops at the first check that fails.
TEST_F(ChapterSystemTest, TheRefusalsNameTheirReason) {
  SetProgress(0);
  ASSERT_TRUE(equipment().EquipmentUnload(EquipmentSystem::weapon));
  world.ClearSent();
  EXPECT_FALSE(chapters().ChapterStart(1, eChapterDif::Hard));
  EXPECT_FALSE(chapters().ChapterStart(1, eChapterDif::Normal));
  EXPECT_EQ(world.Keys({"WARRNING_PASS_NEED_FOR_HARD", "WARRNING_NO_WEAPON", "NOT_ENOUGH_STAMINA"}),
            (std::vector<std::string>{"WARRNING_PASS_NEED_FOR_HARD", "WARRNING_NO_WEAPON"}));
}

// Chapter 9 has no configuration row, which the start finds out only when it looks the row up. The
// logged text says that no chapter configuration was found for 9. Afterwards the stamina must
// stand at 20 again, with no run in memory or in storage.
TEST_F(ChapterSystemTest, AChapterWithoutARowIsLoggedAndItsStaminaGivenBack) {
  SetStamina(20);
  engine::LogCapture log;
  EXPECT_FALSE(chapters().ChapterStart(9, eChapterDif::Normal));
  EXPECT_TRUE(log.Contains("未找到章节配置:9"));
  EXPECT_EQ(wallet().StaminaCurrent(), 20);
  EXPECT_EQ(chapters().cacheData, nullptr);
  EXPECT_FALSE(GameDataManager::Instance().Exist<ChapterCacheData>());
}

// What the run collected is paid whether it was won or lost; the chapter's own rewards come on top
// only for a first win. The first case ends with 120 + 300 = 420 gold, and its 3 fragments of 200
// grow by 4 to 7. Winning chapter 2 with 4 already passed leaves the progress at 4, so replaying
// an earlier chapter never lowers it.
TEST_F(ChapterSystemTest, AFirstNormalClearPaysItsRewardsOnceAndALostRunStillPays) {
  struct Case {
    const char* what;
    int lastPass;
    int id;
    bool win;
    int gold;  // paid into the wallet
    int lastPassAfter;
    std::map<int, int> frames;  // in the backpack afterwards
  };
  const Case cases[] = {
      {"first clear of 1", 0, 1, true, 120 + 300, 1, {{100, 6}, {200, 3 + 4}}},
      {"chapter 2 again with 4 passed", 4, 2, true, 120, 4, {{200, 3}}},
      {"lost run", 0, 1, false, 120, 0, {{200, 3}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The fixture's helpers act on `world`, so this loop fills the records of `fresh` by hand.
    ProgressionWorld fresh;  // a new player each time
    ChapterSystem& system = fresh.Get<ChapterSystem>();
    system.data.LastPassChapterId = c.lastPass;
    system.cacheData = std::make_shared<ChapterCacheData>(c.id);
    system.cacheData->Gold = 120;
    system.cacheData->EquipmentFrames[200] = 3;
    system.SaveCache();
    fresh.ClearSent();

    system.ChapterExit(c.win);
    EXPECT_EQ(fresh.Get<WalletSystem>().GoldCurrent(), c.gold);
    EXPECT_EQ(system.LastPassedChapter(), c.lastPassAfter);
    std::map<int, int> frames;
    for (const auto& [id, count] : fresh.Get<EquipmentSystem>().GetEquipmentFrames())
      frames[id] = count;
    EXPECT_EQ(frames, c.frames);
    // The run's gold and the first-clear gold arrive in one payment: even the 420 of the first
    // case sends a single notice.
    EXPECT_EQ(fresh.Count("CALLBACK_FRESH_GOLD"), 1) << "paid with the gain notice";
    EXPECT_FALSE(GameDataManager::Instance().Exist<ChapterCacheData>());
    EXPECT_NE(system.cacheData, nullptr) << "kept for the result screen";
    EXPECT_EQ(GameDataManager::Instance().Load<ChapterSaveData>()->LastPassChapterId,
              c.lastPassAfter);
  }
}

// The run itself carries no gold or fragments, so everything found afterwards comes from the first
// Hard clear. The second round wins the same chapter again and must add neither a payment nor a
// second entry to HardPass.
TEST_F(ChapterSystemTest, AFirstHardClearPaysGoldFragmentsAndOneGem) {
  SetProgress(2);
  for (int round = 0; round < 2; ++round) {
    // Each round needs a new run, since settling the first one deletes its stored copy.
    SetRun(2, eChapterDif::Hard, 0);
    chapters().ChapterExit(true);
  }
  EXPECT_EQ(chapters().data.HardPass, (std::vector<int>{2}));
  EXPECT_EQ(wallet().GoldCurrent(), 1200) << "first clear only";
  EXPECT_EQ(Frames(), (std::map<int, int>{{300, 8}}));
  const auto& gems = world.Get<GemsSystem>().GetGemsSave().gemsDic;
  ASSERT_EQ(gems.Count(), 1u);
  // Compared with the function and then with the plain number, so a change in how the gem is
  // chosen shows up here as well.
  EXPECT_EQ(gems.begin()->second.cfgID, ChapterSystem::FirstHardClearGem(2));
  EXPECT_EQ(gems.begin()->second.cfgID, 102);
  EXPECT_EQ(gems.begin()->second.lv, 1);
}

// Chapter 1 is passed on both difficulties, so each sweep costs one ticket and 3 stamina. Its gold
// is the sum over the two waves in the column of the difficulty: 9 + 15 = 24 on Normal and 14 + 24
// = 38 on Hard.
TEST_F(ChapterSystemTest, TheSweepTakesATicketAndStaminaAndPaysTheWavesWithoutTheAdBonus) {
  SetProgress(1, {1});
  SetStamina(20);
  equipment().AddItem(ChapterSystem::SweepTicketId, 9);
  // The chapter's Gold (100) is the result screen's ad bonus; a sweep pays the waves alone.
  for (const auto& [dif, gold] : {std::pair{eChapterDif::Normal, 9 + 15},
                                  std::pair{eChapterDif::Hard, 14 + 24}}) {
    SCOPED_TRACE(dif == eChapterDif::Hard ? "hard" : "normal");
    // The balances are taken anew in each pass, because the Hard sweep starts from what the Normal
    // one left behind.
    const int tickets = equipment().GetItemNum(1000);
    const int goldBefore = wallet().GoldCurrent();
    const std::map<int, int> framesBefore = Frames();
    const int stamina = wallet().StaminaCurrent();
    EXPECT_TRUE(chapters().CheckCrossChapter(1, dif, true));
    EXPECT_EQ(equipment().GetItemNum(1000), tickets - 1);
    EXPECT_EQ(wallet().StaminaCurrent(), stamina - 3);
    EXPECT_EQ(wallet().GoldCurrent() - goldBefore, gold);
    // Draws: wave 101 draws DropCount[d] from {100, 200}, wave 102 from {200}.
    int drawn = 0;
    // Which fragment a draw gives is left to chance, so only the ids and the total increase are
    // checked. An id missing from the earlier snapshot counts as 0.
    for (const auto& [id, count] : Frames()) {
      EXPECT_TRUE(id == 100 || id == 200) << id;
      drawn += count - (framesBefore.contains(id) ? framesBefore.at(id) : 0);
    }
    EXPECT_EQ(drawn, dif == eChapterDif::Hard ? 2 + 3 : 1 + 2);
  }
  EXPECT_EQ(chapters().cacheData, nullptr) << "a sweep leaves the run record alone";
  EXPECT_FALSE(BattleRunning());
}

// Chapter 3 takes two tickets. With one in the backpack the sweep is refused and asks for the
// difference, 2 - 1 = 1, leaving the ticket, the stamina and the gold alone. With two more there
// are three, and the sweep leaves one.
TEST_F(ChapterSystemTest, ASweepTakesItsChaptersTicketCountAndAsksForTheMissingOnes) {
  std::vector<std::pair<int, int>> purchaseScreen;
  // The hook belongs to the class and not to one system object. Here it records each request for
  // the purchase screen as an item id and a count.
  ChapterSystem::SetHooks(
      {.openItemBuy = [&](int id, int count) { purchaseScreen.emplace_back(id, count); }});
  SetProgress(3);
  SetStamina(20);
  EXPECT_EQ(ChapterSystem::SweepTicketCost(1), 1);
  EXPECT_EQ(ChapterSystem::SweepTicketCost(3), 2);
  equipment().AddItem(ChapterSystem::SweepTicketId, 1);
  EXPECT_FALSE(chapters().CheckCrossChapter(3, eChapterDif::Normal, true));
  EXPECT_EQ(purchaseScreen, (std::vector<std::pair<int, int>>{{1000, 1}}));
  EXPECT_EQ(equipment().GetItemNum(1000), 1);
  EXPECT_EQ(wallet().StaminaCurrent(), 20);
  EXPECT_EQ(wallet().GoldCurrent(), 0);

  equipment().AddItem(ChapterSystem::SweepTicketId, 2);
  EXPECT_TRUE(chapters().CheckCrossChapter(3, eChapterDif::Normal, true));
  EXPECT_EQ(equipment().GetItemNum(1000), 1);
  EXPECT_EQ(wallet().StaminaCurrent(), 17);
  EXPECT_EQ(wallet().GoldCurrent(), 20) << "wave 301's Normal gold";
}

// Walks through three refusals: Hard not passed, then no ticket, then 2 stamina where a passed
// chapter needs 3. The last one matters most, because a ticket is there to be lost and must still
// be in the backpack afterwards.
TEST_F(ChapterSystemTest, TheSweepIsRefusedWithNothingSpent) {
  std::vector<std::pair<int, int>> purchaseScreen;
  ChapterSystem::SetHooks(
      {.openItemBuy = [&](int id, int count) { purchaseScreen.emplace_back(id, count); }});
  SetProgress(1);
  SetStamina(2);

  world.ClearSent();
  EXPECT_FALSE(chapters().CheckCrossChapter(1, eChapterDif::Hard, true));
  ASSERT_EQ(world.Count("INFO_SEND_POPINFO"), 1);
  EXPECT_EQ(world.Of("INFO_SEND_POPINFO")[0].msg1, "Not passed yet");

  EXPECT_FALSE(chapters().CheckCrossChapter(1, eChapterDif::Normal, true));
  // A single entry also shows that the refused Hard sweep before it did not ask for tickets.
  EXPECT_EQ(purchaseScreen, (std::vector<std::pair<int, int>>{{1000, 1}}));

  equipment().AddItem(1000, 1);
  world.ClearSent();
  EXPECT_FALSE(chapters().CheckCrossChapter(1, eChapterDif::Normal, true));
  EXPECT_EQ(world.Keys(), (std::vector<std::string>{"NOT_ENOUGH_STAMINA"}));
  EXPECT_EQ(equipment().GetItemNum(1000), 1);
  EXPECT_EQ(wallet().StaminaCurrent(), 2);
  EXPECT_EQ(wallet().GoldCurrent(), 0);
}

// Chapter 1 is passed on Normal but not on Hard, so a retry costs 3 or 5 depending on the
// difficulty. With 4 stamina a check against the Normal price would let the retry through; it has
// to use the difficulty of the run in progress.
TEST_F(ChapterSystemTest, AHardRetryWithStaminaBetweenTheCostsKeepsTheResultScreen) {
  SetProgress(1);
  SetStamina(20);
  ASSERT_TRUE(chapters().ChapterStart(1, eChapterDif::Hard));
  world.RunUntilLoaded();
  chapters().cacheData->Gold = 40;
  SetStamina(4);  // enough for a Normal start, not for a Hard one
  // Holding the shared pointer keeps the old record alive, so comparing pointers reliably tells
  // whether the run was replaced.
  const auto run = chapters().cacheData;
  world.ClearSent();

  chapters().RestartChapter();
  EXPECT_EQ(world.Keys(), (std::vector<std::string>{"NOT_ENOUGH_STAMINA"}));
  EXPECT_TRUE(BattleRunning()) << "nothing was ended";
  EXPECT_EQ(chapters().cacheData, run);

  SetStamina(5);
  // Exactly 5 is enough and leaves 0. The retry gets a new record with the same difficulty, and
  // the 40 gold of the old run is not carried into it.
  chapters().RestartChapter();
  EXPECT_TRUE(BattleRunning());
  EXPECT_EQ(wallet().StaminaCurrent(), 0);
  ASSERT_NE(chapters().cacheData, run);
  EXPECT_EQ(chapters().cacheData->dif, eChapterDif::Hard);
  EXPECT_EQ(chapters().cacheData->Gold, 0);
}

// Replaying chapter 1 would cost 3, but chapter 2 has not been passed and costs 5. With 4 stamina
// the step is refused and the settled run stays in cacheData; with 5 it goes through.
TEST_F(ChapterSystemTest, TheNextChapterChecksItsOwnNormalCost) {
  SetProgress(1);
  SetStamina(10);
  ASSERT_TRUE(chapters().ChapterStart(1, eChapterDif::Normal));
  world.RunUntilLoaded();
  chapters().ChapterExit(true);
  SetStamina(4);
  world.ClearSent();
  chapters().TryNextChapter();
  EXPECT_EQ(world.Keys({"NOT_ENOUGH_STAMINA"}), (std::vector<std::string>{"NOT_ENOUGH_STAMINA"}));
  EXPECT_EQ(chapters().cacheData->ChapterId, 1);

  SetStamina(5);
  chapters().TryNextChapter();
  EXPECT_EQ(chapters().cacheData->ChapterId, 2);
  EXPECT_EQ(chapters().cacheData->dif, eChapterDif::Normal);
  EXPECT_EQ(wallet().StaminaCurrent(), 0);
}

// Chapter 4 is already passed, so starting it costs 3 of the 20. The chapter after it cannot be
// started, and that failed start must end the battle and head for the lobby without keeping a
// charge.
TEST_F(ChapterSystemTest, AfterTheLastChapterTheNextStartFailsBackToTheLobby) {
  SetProgress(4);
  SetStamina(20);
  ASSERT_TRUE(chapters().ChapterStart(4, eChapterDif::Normal));
  world.RunUntilLoaded();
  engine::LogCapture log;
  chapters().TryNextChapter();
  EXPECT_TRUE(log.ContainsFragment("back to the lobby"));
  EXPECT_FALSE(BattleRunning());
  EXPECT_EQ(wallet().StaminaCurrent(), 17) << "only the chapter that was played is paid";
  // The lobby load has only begun here; the test does not wait for it to finish.
  EXPECT_TRUE(LoadManager::Instance().IsLoading());
}

// Passing chapter 1 is not enough for group 2, passing chapter 2 is. In between, chapter 2 can be
// opened because its own group is open, while chapter 3 has to wait.
TEST_F(ChapterSystemTest, GroupsOpenWhenThePreviousGroupIsPassedOnNormal) {
  EXPECT_TRUE(chapters().IsGroupOpen(1));
  SetProgress(1);
  EXPECT_FALSE(chapters().IsGroupOpen(2));
  EXPECT_TRUE(chapters().CanOpenChapter(2));
  EXPECT_FALSE(chapters().CanOpenChapter(3));
  SetProgress(2);
  EXPECT_TRUE(chapters().IsGroupOpen(2));
}

TEST_F(ChapterSystemTest, ANewPlayerGoesStraightIntoChapterOne) {
  ASSERT_TRUE(chapters().CheckNewer());
  chapters().GoNewer();
  EXPECT_FALSE(chapters().CheckNewer());
  // The flag is checked in storage too, so the first-time path is not taken again after a
  // relaunch.
  EXPECT_FALSE(GameDataManager::Instance().Load<ChapterSaveData>()->IsNewer);
  ASSERT_NE(chapters().cacheData, nullptr);
  EXPECT_EQ(chapters().cacheData->ChapterId, 1);
  EXPECT_TRUE(BattleRunning());
  EXPECT_EQ(wallet().StaminaCurrent(), 55);
}

// Nothing here calls a save after the events, so whatever survives the relaunch was written by the
// calls themselves. The data sits in two records: revivals belong to the run, the rest to the
// chapter save. Kills add up per id, whereas a role met twice is listed once.
TEST_F(ChapterSystemTest, KillsMetEnemiesRevivalsAndTheGuideAreSavedAtOnce) {
  SetRun(1, eChapterDif::Normal, 0);
  chapters().OnSkill(10101);
  chapters().OnSkill(10101);
  chapters().OnSkill(10102);
  chapters().AddReachedRole(7);
  chapters().AddReachedRole(7);
  chapters().NextGuideStep();
  // Uses up one of the run's three revivals, which leaves the 2 expected at the end.
  chapters().OnRestart();
  world.Relaunch();
  EXPECT_EQ(*chapters().data.KillList.Find(10101), 2);
  EXPECT_EQ(*chapters().data.KillList.Find(10102), 1);
  EXPECT_EQ(chapters().data.ReachedRole, (std::vector<int>{7}));
  EXPECT_TRUE(chapters().CheckReached(7));
  EXPECT_EQ(chapters().GuideStep(), 1);
  EXPECT_EQ(chapters().RestartTime(), 2);
}

}  // namespace
}  // namespace vornel
