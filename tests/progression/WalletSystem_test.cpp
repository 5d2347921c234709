/*
 * Checks the wallet's gold, diamonds, stamina and shop counts, both in memory and in the save.
 * Stamina regenerates one point per 600 seconds up to a cap of 30, counted from a stored moment
 * that FreshStamina moves forward by the intervals it has paid out. The tests drive this by
 * setting the clock and calling FreshStamina themselves, since advancing the clock alone changes
 * nothing. Relaunching replaces the container, so what is read after it must have come from the
 * save folder.
 */
#include "progression/WalletSystem.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "data/save/GameDataManager.h"
#include "engine/Log.h"
#include "progression/ProgressionWorld.h"

namespace vornel {
namespace {

using engine::DateTime;
using std::chrono::minutes;
using std::chrono::seconds;
using test::ProgressionWorld;

const DateTime kNoon{2025, 3, 10, 12};

// Counts back from the set clock, so a ProgressionWorld must already exist when this is called.
DateTime Ago(seconds span) {
  return WalletSystem::AddSeconds(engine::Clock::LocalNow(), -span.count());
}

TEST(WalletSystemTest, AFreshProfileHasSixtyStaminaAndTheMomentFollowsTheClockWhileFull) {
  ProgressionWorld world(kNoon);
  WalletSystem& wallet = world.Get<WalletSystem>();
  EXPECT_EQ(wallet.StaminaCurrent(), 60);
  EXPECT_EQ(wallet.GoldCurrent(), 0);
  EXPECT_EQ(wallet.CurrentDiamond(), 0);
  EXPECT_TRUE(wallet.IsFullStamina());

  // Three hours are worth 18 points, but 60 is already above the cap of 30, so nothing is added
  // and the moment moves to 15:00.
  ProgressionWorld::Advance(std::chrono::hours(3));
  wallet.FreshStamina();
  EXPECT_EQ(wallet.StaminaCurrent(), 60) << "regeneration never passes the cap";
  EXPECT_EQ(wallet.StaminaData(), (DateTime{2025, 3, 10, 15}));
  EXPECT_EQ(world.Count("CALLBACK_FRESH_STAMINA_TIME"), 0);
  // Spent below the cap: the first point comes a full interval after the last full moment.
  wallet.StaminaRemove(35);
  // 60 - 35 leaves 25, below the cap. Had the moment stayed at noon, the three full hours would
  // now be paid out at once; instead 599 seconds give nothing and the 600th gives the point.
  ProgressionWorld::Advance(seconds(599));
  wallet.FreshStamina();
  EXPECT_EQ(wallet.StaminaCurrent(), 25);
  ProgressionWorld::Advance(seconds(1));
  wallet.FreshStamina();
  EXPECT_EQ(wallet.StaminaCurrent(), 26);
}

TEST(WalletSystemTest, RegenerationCatchesUpWholeIntervalsAndKeepsTheRest) {
  struct Case {
    const char* what;
    int stamina;
    seconds ago;
    int expected;
    seconds momentMoved;  // forward from the old moment
    int countdownMinutes, countdownSeconds;
  };
  // In the first case 47 minutes hold four whole intervals: 25 + 4 = 29, the moment moves 40
  // minutes and 7 remain. In the capped case 30 intervals have passed but two points fit, so the
  // moment moves 2 * 600 = 1200 seconds and the countdown reports zero progress. In the last,
  // 205:13 pays 20 points and leaves 5:13.
  const Case cases[] = {
      {"47 minutes at 25", 25, minutes(47), 29, minutes(40), 7, 0},
      {"5 hours at 28: capped", 28, std::chrono::hours(5), 30, seconds(1200), 0, 0},
      {"just short of a point", 29, seconds(599), 29, seconds(0), 9, 59},
      {"last seen hours ago, empty", 0, minutes(205) + seconds(13), 20, minutes(200), 5, 13},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ProgressionWorld world(kNoon);
    WalletSystem& wallet = world.Get<WalletSystem>();
    wallet.data.Stamina = c.stamina;
    const DateTime last = Ago(c.ago);
    wallet.StaminaSetDate(last);
    // Setting up may send messages as well; clearing them lets the check for exactly one countdown
    // apply to the catch-up alone.
    world.ClearSent();

    wallet.FreshStamina();
    EXPECT_EQ(wallet.StaminaCurrent(), c.expected);
    EXPECT_EQ(wallet.StaminaData(), WalletSystem::AddSeconds(last, c.momentMoved.count()));
    const auto countdown = world.Of("CALLBACK_FRESH_STAMINA_TIME");
    ASSERT_EQ(countdown.size(), 1u);
    // The progress left after the catch-up, so the lobby's 600 s - progress is never negative.
    EXPECT_EQ(countdown[0].arg1, c.countdownMinutes);
    EXPECT_EQ(countdown[0].arg2, c.countdownSeconds);
    EXPECT_EQ(world.Count("INFO_SEND_POPINFO"), 0) << "regeneration shows no notice";
    // Saved as six numbers, to the second.
    const auto saved = GameDataManager::Instance().Load<WalletSaveData>();
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->Stamina, c.expected);
    EXPECT_EQ(saved->Dates, WalletSaveData::ToDates(wallet.StaminaData()));
  }
}

TEST(WalletSystemTest, AtTheCapAfterACatchUpTheNextCallDropsTheExcessTime) {
  ProgressionWorld world(kNoon);
  WalletSystem& wallet = world.Get<WalletSystem>();
  wallet.data.Stamina = 28;
  wallet.StaminaSetDate(Ago(std::chrono::hours(5)));
  wallet.FreshStamina();
  ASSERT_EQ(wallet.StaminaCurrent(), 30);
  // The first call moved the moment from 07:00 to 07:20, enough for the two missing points. The
  // second finds stamina full and brings the moment to now; otherwise the 4 hours 40 minutes left
  // over would refill the next spend immediately.
  wallet.FreshStamina();
  EXPECT_EQ(wallet.StaminaData(), kNoon);
}

TEST(WalletSystemTest, AClockSetBackADayGrantsNothingAndLosesNoProgress) {
  ProgressionWorld world(kNoon);
  WalletSystem& wallet = world.Get<WalletSystem>();
  wallet.data.Stamina = 20;
  wallet.StaminaSetDate(Ago(minutes(4)));  // 4 minutes toward the next point
  const DateTime moment = wallet.StaminaData();

  // The moment, 11:56 on the 10th, now lies in the future, so the elapsed time is negative.
  ProgressionWorld::SetTime({2025, 3, 9, 12});
  world.ClearSent();
  wallet.FreshStamina();
  EXPECT_EQ(wallet.StaminaCurrent(), 20);
  EXPECT_EQ(wallet.StaminaData(), moment) << "the moment waits for the clock";
  const auto countdown = world.Of("CALLBACK_FRESH_STAMINA_TIME");
  ASSERT_EQ(countdown.size(), 1u);
  EXPECT_EQ(countdown[0].arg1, 0) << "no negative countdown";
  EXPECT_EQ(countdown[0].arg2, 0);

  // Back to the real day: the 4 minutes earned before still count.
  ProgressionWorld::SetTime(kNoon);
  // From 11:56 to 12:06 is one full interval. Had the moment been moved back with the clock, a
  // whole day of points would be granted here.
  ProgressionWorld::Advance(minutes(6));
  wallet.FreshStamina();
  EXPECT_EQ(wallet.StaminaCurrent(), 21);
}

TEST(WalletSystemTest, PartialProgressSurvivesARestart) {
  ProgressionWorld world(kNoon);
  world.Get<WalletSystem>().data.Stamina = 10;
  world.Get<WalletSystem>().StaminaSetDate(kNoon);
  ProgressionWorld::Advance(minutes(7));
  world.Get<WalletSystem>().FreshStamina();
  EXPECT_EQ(world.Get<WalletSystem>().StaminaCurrent(), 10);

  // The 10 points were set in memory, so the level and the moment must both have been saved by
  // now. The remaining 3 minutes complete the 7 from before the restart, and the moment lands on
  // 12:10.
  world.Relaunch();
  ProgressionWorld::Advance(minutes(3));
  world.Get<WalletSystem>().FreshStamina();
  EXPECT_EQ(world.Get<WalletSystem>().StaminaCurrent(), 11);
  EXPECT_EQ(world.Get<WalletSystem>().StaminaData(), (DateTime{2025, 3, 10, 12, 10}));
}

TEST(WalletSystemTest, WhileFullTheLobbysEverySecondRefreshWritesNothingAndASpendSavesTheMoment) {
  ProgressionWorld world(kNoon);
  // The gold grant makes sure the file exists. Stamina is still 60, so each refresh below takes
  // the full path, where the moment changes in memory but is not written.
  world.Get<WalletSystem>().GoldGet(5, false);  // a save to compare against
  const auto file = GameDataManager::Instance().FilePath("WalletSaveData");
  ASSERT_TRUE(std::filesystem::exists(file));
  const auto written = std::filesystem::last_write_time(file);
  const auto bytes = std::filesystem::file_size(file);
  for (int second = 0; second < 90; ++second) {
    ProgressionWorld::Advance(seconds(1));
    world.Get<WalletSystem>().FreshStamina();
  }
  EXPECT_EQ(std::filesystem::last_write_time(file), written);
  EXPECT_EQ(std::filesystem::file_size(file), bytes);

  world.Get<WalletSystem>().StaminaRemove(35);  // 25 left; the moment is now, 90 s after noon
  world.Relaunch();
  // Noon plus 90 seconds: the spend saved the moment that the refreshes had kept in memory. With
  // noon in the file, the restarted game would give the first point 90 seconds early.
  EXPECT_EQ(world.Get<WalletSystem>().StaminaData(), (DateTime{2025, 3, 10, 12, 1, 30}));
  ProgressionWorld::Advance(seconds(600));
  world.Get<WalletSystem>().FreshStamina();
  EXPECT_EQ(world.Get<WalletSystem>().StaminaCurrent(), 26);
}

TEST(WalletSystemTest, OverdraftsAreClampedToZeroLoggedAndStillAnnounced) {
  ProgressionWorld world(kNoon);
  WalletSystem& wallet = world.Get<WalletSystem>();
  wallet.GoldGet(60, false);
  wallet.data.Diamond = 4;
  world.ClearSent();
  engine::LogCapture log;

  wallet.GoldRemove(100, GameFunctionType::Shop);
  EXPECT_EQ(wallet.GoldCurrent(), 0);
  EXPECT_TRUE(log.Contains("错误的金币消耗"));
  // The spending record under key 3 holds the 100 asked for, not the 60 that were there to take.
  EXPECT_EQ(*wallet.data.GoldPurchaseCord.Find(3), 100);
  // The indexed checks below rely on this exact order: balance refresh first, notice second.
  EXPECT_EQ(world.Keys(), (std::vector<std::string>{"CALLBACK_FRESH_GOLD", "INFO_SEND_POPINFO"}));
  EXPECT_EQ(world.sent[1].msg1, "Spent ");
  EXPECT_EQ(world.sent[1].arg1, 100);
  EXPECT_EQ(world.sent[1].msg2, "Common/Color_ICON_Coin-Gold");

  wallet.RemoveDiamond(9, GameFunctionType::Eqiupment);
  EXPECT_EQ(wallet.CurrentDiamond(), 0);
  EXPECT_TRUE(log.Contains("错误的钻石消耗"));
  EXPECT_EQ(*wallet.data.DiamondPurchaseCord.Find(2), 9);

  // One more than the 60 a new profile starts with, the smallest overdraft possible.
  wallet.StaminaRemove(61);
  EXPECT_EQ(wallet.StaminaCurrent(), 0);
  EXPECT_TRUE(log.Contains("错误的体力消耗"));

  // The test makes no save call of its own, so the clamped zeros were stored by the removals
  // themselves.
  const auto saved = GameDataManager::Instance().Load<WalletSaveData>();
  ASSERT_NE(saved, nullptr);
  EXPECT_EQ(saved->Gold, 0);
  EXPECT_EQ(saved->Diamond, 0);
  EXPECT_EQ(saved->Stamina, 0);
}

TEST(WalletSystemTest, DiamondChecksAndGrantsReachTheSaveFileAtOnce) {
  ProgressionWorld world(kNoon);
  WalletSystem& wallet = world.Get<WalletSystem>();
  wallet.GetDiamond(10, false);
  world.ClearSent();
  // The second argument decides whether a shortage is announced; the answer is the same either
  // way.
  EXPECT_FALSE(wallet.HasDiamond(50, false));
  EXPECT_TRUE(world.sent.empty());
  EXPECT_FALSE(wallet.HasDiamond(50, true));
  ASSERT_EQ(world.Count("INFO_SEND_POPINFO_JUMP_ID"), 1);
  EXPECT_EQ(world.sent[0].arg1, 131060);
  // Holding exactly the amount asked for is enough.
  EXPECT_TRUE(wallet.HasDiamond(10, true));

  // A free-diamond reward is on disk before anything else happens.
  wallet.GetDiamond(4, true);
  world.Relaunch();
  EXPECT_EQ(world.Get<WalletSystem>().CurrentDiamond(), 14);
  const auto notices = world.Of("INFO_SEND_POPINFO");
  // Recorded messages belong to the world and outlive the relaunch. The shortage popup uses
  // another key, so the one notice here is the grant of 4.
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0].msg2, "Shop/Diamond");
  EXPECT_EQ(notices[0].arg1, 4);
}

TEST(WalletSystemTest, TheDailyResetEmptiesTodaysCountsButNotTheEverCounts) {
  ProgressionWorld world(kNoon);
  WalletSystem& wallet = world.Get<WalletSystem>();
  wallet.AddShopRecord(111);
  wallet.AddShopRecord(111);
  EXPECT_EQ(wallet.GetShopDailyCount(111), 2);
  EXPECT_FALSE(wallet.HasShopItem(112));

  // The date has to change before the relaunch and the daily check, as the reset depends on the
  // day the check sees.
  ProgressionWorld::SetTime({2025, 3, 11, 8});
  world.Relaunch();
  PlayerManager::Instance().DailyCheck();
  EXPECT_EQ(world.Get<WalletSystem>().GetShopDailyCount(111), 0);
  EXPECT_TRUE(world.Get<WalletSystem>().HasShopItem(111));
  // Today's count and the lifetime count are stored apart: after the reset the first is 0 and the
  // second still 2. First-purchase doubling in the shop needs the lifetime record to survive.
  EXPECT_EQ(*world.Get<WalletSystem>().data.ShopRecords.Find(111), 2);
}

}  // namespace
}  // namespace vornel
