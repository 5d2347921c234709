/*
 * Follows timed missions under a test clock that moves only when a test advances it.
 * SaveMissionData is the single action: depending on the state it starts a run, pays a finished
 * one, begins the cooling or opens a new cycle, and on a locked mission it only sends a notice.
 * Tests therefore advance the clock, read the state and call it again, in that order. States are
 * worked out from stored timestamps, so time spent away counts as well.
 */
#include "progression/MissionSystem.h"

#include <gtest/gtest.h>

#include <chrono>

#include "campaign/ChapterSystem.h"
#include "data/config/ConfigManager.h"
#include "data/config/ProgressionConfigs.h"
#include "progression/EquipmentSystem.h"
#include "progression/ProgressionWorld.h"
#include "progression/WalletSystem.h"

namespace vornel {
namespace {

using State = MissionSystem::MissionState;
using std::chrono::seconds;
using test::ProgressionWorld;

class MissionSystemTest : public ::testing::Test {
 protected:
  MissionSystem& missions() { return world.Get<MissionSystem>(); }
  const MissionCfg& Mission(int id) { return *ConfigManager::GetConfigByID<MissionCfg>(id); }
  State StateOf(int id) { return missions().GetMissionState(Mission(id)).state; }
  int Gold() { return world.Get<WalletSystem>().GoldCurrent(); }
  int Frames(int id) { return world.Get<EquipmentSystem>().GetFrameNum(id); }

  // A fixed start makes the timestamps exact: this noon is 1741608000 in Unix seconds.
  ProgressionWorld world{engine::DateTime{2025, 3, 10, 12}};
};

TEST_F(MissionSystemTest, TimestampsAreUnixSeconds) {
  EXPECT_EQ(MissionSystem::GetTimeStamp(), 1741608000);
  // The clock then stands at 1741608001.5, and the half second is rounded up to 1741608002.
  ProgressionWorld::Advance(std::chrono::milliseconds(1500));
  EXPECT_EQ(MissionSystem::GetTimeStamp(), 1741608002) << "rounded to the nearest second";
}

TEST_F(MissionSystemTest, ACycleRunsItsRunsThenCoolsDownAndStartsAgainWithoutAReward) {
  // Mission 1: 600 s runs, two per cycle, 3600 s cooling, 100 + [0, 50) gold, 3 draws of 200.
  EXPECT_EQ(StateOf(1), State::NotStarted);
  EXPECT_TRUE(missions().GetMissionState(Mission(1)).buttonOffered);
  world.ClearSent();
  // The first call pays nothing, since there is no finished run behind it yet.
  missions().SaveMissionData(Mission(1));  // t: run 1 starts, nothing paid
  EXPECT_EQ(world.Keys(),
            (std::vector<std::string>{"CALLBACK_FRESH_MISSION_ITEM", "FRESH_REDPOINT_MISSION"}));
  EXPECT_EQ(world.sent[0].arg1, 1);
  EXPECT_EQ(Gold(), 0);
  EXPECT_EQ(StateOf(1), State::Running);
  EXPECT_FALSE(missions().HasRedPoint());

  ProgressionWorld::Advance(seconds(600));
  // A run is ready as soon as its full length has passed, not one second later.
  EXPECT_EQ(StateOf(1), State::Ready);
  EXPECT_TRUE(missions().HasRedPoint());
  world.ClearSent();
  missions().SaveMissionData(Mission(1));  // t + 600: run 1 paid, run 2 starts
  EXPECT_GE(Gold(), 100);
  EXPECT_LT(Gold(), 150);
  // All three draws can only land on config 200, so they are added up and announced in one notice.
  EXPECT_EQ(Frames(200), 3);
  EXPECT_EQ(world.Count("INFO_SEND_POPINFO"), 2) << "one notice for the gold, one for 200";
  // The number counts runs started in this cycle, and the payment of run 1 has started run 2 in
  // the same call.
  EXPECT_EQ(missions().data.missionDic.Find(1)->getNum, 2);
  EXPECT_EQ(StateOf(1), State::Running);

  ProgressionWorld::Advance(seconds(600));
  missions().SaveMissionData(Mission(1));  // t + 1200: run 2 paid, cooling starts
  EXPECT_EQ(Frames(200), 6);
  const MissionTimingData& record = *missions().data.missionDic.Find(1);
  EXPECT_TRUE(record.isCooling);
  // The second run was the last of the cycle, so the count returns to 0 and cooling takes the
  // place of a third run.
  EXPECT_EQ(record.getNum, 0);
  EXPECT_FALSE(record.IsCanGet());

  // Cooling began at t + 1200 and lasts 3600 seconds, so one second is still missing here and it
  // ends at t + 4800.
  ProgressionWorld::Advance(seconds(3599));
  const MissionSystem::MissionView cooling = missions().Evaluate(Mission(1));
  EXPECT_EQ(cooling.state, State::Cooling);
  EXPECT_EQ(cooling.elapsed, 3599);
  EXPECT_EQ(cooling.total, 3600);
  EXPECT_FALSE(cooling.buttonOffered);
  ProgressionWorld::Advance(seconds(1));  // t + 4800
  EXPECT_EQ(StateOf(1), State::CooledDown);
  const int gold = Gold();
  missions().SaveMissionData(Mission(1));
  EXPECT_EQ(Gold(), gold) << "a new cycle starts without a reward";
  EXPECT_EQ(Frames(200), 6);
  // The call after cooling starts run 1 of a new cycle, which is why the count is 1 and not 0.
  EXPECT_EQ(missions().data.missionDic.Find(1)->getNum, 1);
  EXPECT_EQ(StateOf(1), State::Running);
  EXPECT_EQ(GameDataManager::Instance().Load<MissionSaveData>()->missionDic,
            missions().data.missionDic);
}

TEST_F(MissionSystemTest, OneGoldValuePaysFragmentsOnlyAndAZeroRefreshCycleHasOneRun) {
  missions().SaveMissionData(Mission(2));
  // Away for two hours during a 30-minute run: ready on return, also after a restart.
  ProgressionWorld::Advance(std::chrono::hours(2));
  world.Relaunch();
  EXPECT_EQ(StateOf(2), State::Ready);
  missions().SaveMissionData(Mission(2));
  EXPECT_EQ(Gold(), 0);
  // The draws may fall on either config, so only their sum is fixed.
  EXPECT_EQ(Frames(100) + Frames(200), 2);
  EXPECT_TRUE(missions().data.missionDic.Find(2)->isCooling);
}

TEST_F(MissionSystemTest, ALockedMissionOpensWithTheChapterItNamesAndKeepsARunUnderWay) {
  // Mission 3 opens once chapter 2 is cleared on Normal.
  ChapterSystem& chapters = world.Get<ChapterSystem>();
  const struct {
    int cleared;
    bool unlocked;
  } cases[] = {{0, false}, {1, false}, {2, true}, {4, true}};
  for (const auto& c : cases) {
    // The progress is set directly in the data. Chapter 2 itself is enough and later chapters keep
    // the mission open, so the test is at least 2.
    chapters.data.LastPassChapterId = c.cleared;
    EXPECT_EQ(missions().IsUnlocked(Mission(3)), c.unlocked) << c.cleared;
    EXPECT_EQ(StateOf(3), c.unlocked ? State::NotStarted : State::Locked) << c.cleared;
    EXPECT_EQ(missions().GetMissionState(Mission(3)).buttonOffered, c.unlocked) << c.cleared;
  }

  chapters.data.LastPassChapterId = 1;
  world.ClearSent();
  missions().SaveMissionData(Mission(3));
  ASSERT_EQ(world.Keys(), (std::vector<std::string>{"INFO_SEND_POPINFO"}));
  EXPECT_EQ(world.sent[0].msg1, "Clear chapter 2");
  EXPECT_EQ(missions().data.missionDic.Find(3), nullptr) << "nothing started";
  const auto saved = GameDataManager::Instance().Load<MissionSaveData>();
  // No file at all and a file with no entry for the mission both count as nothing saved.
  EXPECT_TRUE(saved == nullptr || saved->missionDic.Find(3) == nullptr) << "nothing saved";

  // A run started while open (an older save) is still paid, but no new cycle starts after it.
  chapters.data.LastPassChapterId = 2;
  missions().SaveMissionData(Mission(3));
  chapters.data.LastPassChapterId = 1;
  // Setting the progress back locks the mission again, but a run under way is looked at first and
  // goes on.
  EXPECT_EQ(StateOf(3), State::Running);
  ProgressionWorld::Advance(seconds(600));
  EXPECT_EQ(StateOf(3), State::Ready);
  missions().SaveMissionData(Mission(3));
  EXPECT_GE(Gold(), 100);
  EXPECT_EQ(Frames(200), 1);
  ProgressionWorld::Advance(seconds(600));
  EXPECT_EQ(StateOf(3), State::Locked) << "cooled down, but the next cycle is locked";
  const int gold = Gold();
  // The call must change nothing now: the gold stays as it is, and the record keeps its cooling
  // mark instead of starting a run.
  missions().SaveMissionData(Mission(3));
  EXPECT_EQ(Gold(), gold);
  EXPECT_TRUE(missions().data.missionDic.Find(3)->isCooling);
}

}  // namespace
}  // namespace vornel
