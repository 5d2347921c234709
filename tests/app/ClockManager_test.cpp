#include "app/ClockManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/services/Time.h"

namespace vornel {
namespace {

class ClockManagerTest : public ::testing::Test {
 protected:
  ClockManagerTest() {
    engine::Time::Reset();
    ClockManager::ResetInstance();
  }
  ~ClockManagerTest() override {
    ClockManager::ResetInstance();
    engine::Time::Reset();
  }

  // One rendered frame of `seconds`, then the clock's update.
  void Frame(float seconds = 0.1f) {
    engine::Time::BeginFrame(seconds);
    ClockManager::Instance().OnUpdate();
  }

  ClockManager& clock() { return ClockManager::Instance(); }
  std::vector<std::string> fired;
};

TEST_F(ClockManagerTest, ZeroDelayFiresOnTheSecondUpdate) {
  clock().DelayExecute(0.0f, [this] { fired.push_back("a"); });
  Frame();
  EXPECT_TRUE(fired.empty());
  Frame();
  EXPECT_EQ(fired, std::vector<std::string>{"a"});
  Frame();
  EXPECT_EQ(fired.size(), 1u) << "an entry fires once";
  EXPECT_TRUE(clock().Entries().empty());
}

TEST_F(ClockManagerTest, AnEntryFiresOnTheUpdateAfterItsTimeWentBelowZero) {
  // 0.25 s with frames of 0.1 s: 0.15, 0.05, -0.05 after three updates, fired on the fourth.
  clock().DelayExecute(0.25f, [this] { fired.push_back("late"); });
  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_TRUE(fired.empty());
  Frame();
  EXPECT_EQ(fired, std::vector<std::string>{"late"});
}

TEST_F(ClockManagerTest, ExpiredEntriesFireInSwapWithLastOrder) {
  // All four expire together: index 0 fires, D moves into slot 0 and fires next, then C moves
  // into slot 0, then B.
  for (const char* name : {"A", "B", "C", "D"}) {
    clock().DelayExecute(0.0f, [this, name] { fired.push_back(name); });
  }
  Frame();
  Frame();
  EXPECT_EQ(fired, (std::vector<std::string>{"A", "D", "C", "B"}));
}

TEST_F(ClockManagerTest, RemovalMovesTheLastEntryIntoTheFiredSlot) {
  clock().DelayExecute(0.0f, [this] { fired.push_back("soon"); });
  clock().DelayExecute(5.0f, [this] { fired.push_back("middle"); });
  clock().DelayExecute(9.0f, [this] { fired.push_back("last"); });
  Frame();
  Frame();
  ASSERT_EQ(fired, std::vector<std::string>{"soon"});
  ASSERT_EQ(clock().Entries().size(), 2u);
  // The last entry took the fired one's place and was examined in the same walk.
  EXPECT_FLOAT_EQ(clock().Entries()[0].dealyTime, 9.0f - 0.2f);
  EXPECT_FLOAT_EQ(clock().Entries()[1].dealyTime, 5.0f - 0.2f);
}

TEST_F(ClockManagerTest, EmptyActionsAreDroppedAndActionsMayScheduleMore) {
  clock().DelayExecute(0.0f, nullptr);
  clock().DelayExecute(0.0f, [this] {
    fired.push_back("first");
    clock().DelayExecute(0.0f, [this] { fired.push_back("chained"); });
  });
  Frame();
  Frame();
  EXPECT_EQ(fired, std::vector<std::string>{"first"});
  Frame();
  EXPECT_EQ(fired, (std::vector<std::string>{"first", "chained"}));
  EXPECT_TRUE(clock().Entries().empty());
}

}  // namespace
}  // namespace vornel
