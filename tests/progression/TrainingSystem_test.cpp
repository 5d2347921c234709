/*
 * Checks training levels per group: their starting values, the gold price of a level, the limits
 * on raising it, and what depends on it, namely equipment upgrades and the red dot. Tests write
 * levels straight into the aspect's saved data to reach a state without paying for it, then call
 * the aspect and read back levels, wallet and messages.
 */
#include "progression/TrainingSystem.h"

#include <gtest/gtest.h>

#include "progression/ProgressionWorld.h"
#include "progression/WalletSystem.h"

namespace vornel {
namespace {

using test::ProgressionWorld;

class TrainingSystemTest : public ::testing::Test {
 protected:
  TrainingSystem& training() { return world.Get<TrainingSystem>(); }
  WalletSystem& wallet() { return world.Get<WalletSystem>(); }
  ProgressionWorld world;
};

TEST_F(TrainingSystemTest, AFreshProfileStartsEveryGroupAtLevelOne) {
  for (int group : {1, 2, 20, 21, 22}) EXPECT_EQ(training().GetTrainingLevel(group), 1) << group;
  EXPECT_EQ(training().GetProperty(1), 520);  // row 101
  EXPECT_EQ(training().GetProperty(20), 1);
  EXPECT_EQ(training().GetProperty(3), 0) << "not a group";
  // The five groups are 1, 2, 20, 21 and 22; asking for the unknown group 3 above must not add a
  // sixth.
  EXPECT_EQ(training().GetTrainingPropertys().size(), 5u);
  EXPECT_TRUE(GameDataManager::Instance().Exist<TrainingSaveData>());
}

TEST_F(TrainingSystemTest, ALevelCostsThePriceOfTheCurrentRow) {
  // Row ids are group times 100 plus level, so group 20 at level 5 reads row 2005. That row sets
  // the price of reaching level 6, while the property afterwards comes from row 2006.
  training().data.keyValues[20] = 5;
  wallet().GoldGet(1300, false);
  world.ClearSent();
  training().TrainingUp(20);
  EXPECT_EQ(training().GetTrainingLevel(20), 6);
  EXPECT_EQ(wallet().GoldCurrent(), 1300 - 1250);  // row 2005
  EXPECT_EQ(*wallet().data.GoldPurchaseCord.Find(1), 1250);
  EXPECT_EQ(training().GetProperty(20), 6);  // row 2006
  EXPECT_EQ(
      world.Keys({"INFO_SEND_POPINFO", "CALLBACK_FRESH_TRAINING_LIST", "FRESH_REDPOINT_TRAINING"}),
      (std::vector<std::string>{"INFO_SEND_POPINFO", "INFO_SEND_POPINFO",
                                "CALLBACK_FRESH_TRAINING_LIST", "FRESH_REDPOINT_TRAINING"}));
  // The first notice comes from spending the gold, so the training notice is at index 1.
  EXPECT_EQ(world.Of("INFO_SEND_POPINFO")[1].msg1, "Trained");
  EXPECT_EQ(*GameDataManager::Instance().Load<TrainingSaveData>()->keyValues.Find(20), 6);
}

TEST_F(TrainingSystemTest, RefusalsAtTheCapAndWithoutGoldChangeNothing) {
  training().data.keyValues[2] = 40;
  // Plenty of gold makes the cap of 40 the sole possible reason for the refusal.
  wallet().GoldGet(100000, false);
  world.ClearSent();
  training().TrainingUp(2);
  EXPECT_TRUE(world.sent.empty()) << "silent at the cap";
  EXPECT_EQ(training().GetTrainingLevel(2), 40);

  wallet().GoldRemove(100000, GameFunctionType::Shop);
  // Emptying the wallet sends messages too, so they are dropped before the refusal is recorded.
  world.ClearSent();
  training().TrainingUp(1);
  EXPECT_EQ(world.Keys(), (std::vector<std::string>{"NOT_ENOUGH_GOLD"}));
  EXPECT_EQ(training().GetTrainingLevel(1), 1);
}

TEST_F(TrainingSystemTest, TheCurveAllowsAtMostSixtyThreeLevelsAboveTheLowest) {
  // The other groups stay at 1, so 64 is a gap of 63 and passes, while 65 is a gap of 64 and
  // fails. Both levels lie above the cap of 40, which shows that this check looks at the gap and
  // leaves the cap to others.
  training().data.keyValues[2] = 64;
  EXPECT_TRUE(training().TrainingCanLevelUp(2));
  training().data.keyValues[2] = 65;
  EXPECT_FALSE(training().TrainingCanLevelUp(2));
  EXPECT_TRUE(training().TrainingCanLevelUp(1));
}

TEST_F(TrainingSystemTest, TrainingGatesEquipmentUpgradesBySlotGroup) {
  training().data.keyValues[21] = 3;
  training().data.keyValues[22] = 7;
  struct Case {
    int slot, level;
    bool can;
  };
  // An item may rise while its level is below the level of its training group. Slot 1 follows
  // group 21 (2 < 3 passes, 3 < 3 fails), slot 4 follows group 22 (6 < 7 passes), and slot 0
  // follows group 20, still at 1. Slot 6 has no group and is refused even at level 0.
  for (const Case& c :
       {Case{1, 2, true}, Case{1, 3, false}, Case{3, 2, true}, Case{4, 6, true}, Case{5, 7, false},
        Case{0, 0, true}, Case{0, 1, false}, Case{6, 0, false}}) {
    EXPECT_EQ(training().EquipmentCanUp(c.slot, c.level), c.can) << c.slot << " " << c.level;
  }
}

TEST_F(TrainingSystemTest, TheRedDotNeedsAnAffordableGroupBelowTheCap) {
  EXPECT_FALSE(training().HasRedPoint());
  wallet().GoldGet(250, false);
  EXPECT_TRUE(training().HasRedPoint());
  // The 250 gold is still there, so the dot goes out because of the levels alone.
  for (int group : {1, 2, 20, 21, 22}) training().data.keyValues[group] = 40;
  EXPECT_FALSE(training().HasRedPoint());
}

}  // namespace
}  // namespace vornel
