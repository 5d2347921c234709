/*
 * Covers the road of map blocks under the battle and the movement of the two fighters along z.
 * Blocks are chosen per index and laid end to end around index 0; three of them exist at a time,
 * and crossing a boundary shifts that window while the earlier choices are remembered. Tests
 * either overwrite BlockPairs to get known lengths or let a battle load choose them. Moves, pushes
 * and refreshes take effect over the following frames, so the tests step frames before looking at
 * the scene.
 */
#include "campaign/MapSystem.h"

#include <gtest/gtest.h>

#include "battle/states/BattleHooks.h"
#include "campaign/MapBlockHandler.h"
#include "data/config/CampaignConfigs.h"
#include "data/config/ConfigManager.h"
#include "engine/scene/Transform.h"
#include "ui/BattleUiWorld.h"

namespace vornel::test {
namespace {

class MapSystemTest : public BattleUiWorld {
 public:
  static void SetUpTestSuite() { SetUpBattleAssets({}); }

  MapSystemTest() {
    // Chapter 1 chooses from blocks 1, 2 and 3. Chapter 2 lists 1 and 9, so it can be used to meet
    // a block without a model.
    tables["ChapterCfg"] =
        "1|150010|150011|1|100|Chapter/chapter_01|3|1,2,3|300,600|100,200|6,6|101,201|8,8|1\n"
        "2|150020|150021|1|200|Chapter/chapter_02|3|1,9|600,1200|110,300|6,6|111,301|8,8|1\n";
    ReloadTexts();
  }

  MapSystem& Map() { return *BattleManager::Instance().GetSystem<MapSystem>(); }
  engine::GameObject* Node(const char* tag) { return engine::GameObject::FindWithTag(tag); }
  // Reads the world position whereas PlacePlayer sets the local one; the two agree as long as the
  // parents add no offset along z.
  float Z(const char* tag) { return Node(tag)->GetTransform().Position().z; }
  void PlacePlayer(float z) { Node("Node_Player")->GetTransform().SetLocalPosition({0.f, 0.f, z}); }
};

// A centre lies half the start block, all blocks in between and half its own length away from 0.
// With lengths 10, 20 and 30, index 1 is at 5 + 10 = 15 and index 2 at 5 + 20 + 15 = 40. Behind
// the start the same sums are negative.
TEST_F(MapSystemTest, BlockCentresAreLaidEndToEndOnBothSidesOfTheStart) {
  StartBattle(1);
  struct Case {
    std::map<int, int> blocks;  // index -> block id (lengths 10, 20, 30 for ids 1, 2, 3)
    int index;
    float z;
  } cases[] = {
      {{{0, 1}, {1, 2}, {2, 3}}, 0, 0.f},
      {{{0, 1}, {1, 2}, {2, 3}}, 1, 15.f},
      {{{0, 1}, {1, 2}, {2, 3}}, 2, 40.f},
      {{{-1, 1}, {0, 1}}, -1, -10.f},
      // Unequal blocks behind the start join the start block edge to edge too.
      {{{-2, 3}, {-1, 2}, {0, 1}}, -1, -15.f},
      {{{-2, 3}, {-1, 2}, {0, 1}}, -2, -40.f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    Map().BlockPairs = c.blocks;
    EXPECT_FLOAT_EQ(Map().GetBlockPos(c.index).z, c.z);
  }
}

TEST_F(MapSystemTest, APositionOutsideTheChosenBlocksIsLoggedAndCountsOnlyChosenOnes) {
  StartBattle(1);
  Map().BlockPairs = {{-1, 1}, {0, 1}, {1, 2}};
  engine::LogCapture capture;
  EXPECT_FLOAT_EQ(Map().GetBlockPos(1).z, 15.f);
  EXPECT_FALSE(capture.ContainsFragment("超出上限"));
  // Half the start block and the 20 of block 1 still count: 5 + 20 = 25.
  EXPECT_FLOAT_EQ(Map().GetBlockPos(3).z, 25.f);  // blocks 2 and 3 unknown: length 0
  EXPECT_TRUE(capture.Contains("超出上限：3  3"));
}

// The lengths 10, 20, 10 and 30 put block -1 between -25 and -5 and block 0 between -5 and 5. One
// check moves the index by at most one block: from index -2, a player at -4 is first placed in -1
// and only the second check reaches 0.
TEST_F(MapSystemTest, TheCurrentBlockFollowsThePlayerAndStaysPutWhileThePlayerDoes) {
  StartBattle(1);
  Map().BlockPairs = {{-2, 1}, {-1, 2}, {0, 1}, {1, 3}};
  struct Step {
    float z;
    int index;
  } steps[] = {{0.f, 0}, {-4.9f, 0}, {-7.f, -1}, {-7.f, -1}, {-20.f, -1},
               {-26.f, -2}, {-26.f, -2}, {-4.f, -1}, {-4.f, 0}, {-4.f, 0}, {5.5f, 1}};
  Map().Index = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE(s.z);
    PlacePlayer(s.z);
    Map().CheckNodePos();
    EXPECT_EQ(Map().Index, s.index);
    Frames(4);  // let the refresh run
  }
}

// The choice of blocks is random, so the load is repeated six times. Each time the handlers must
// match the chosen ids, hang under the map node and stand at the computed centres.
TEST_F(MapSystemTest, LoadingBuildsThreeNeighbouringBlocksThatNeverRepeatANeighbour) {
  for (int run = 0; run < 6; ++run) {
    SCOPED_TRACE(run);
    StartBattle(1);
    ASSERT_FALSE(Map().Refreshing());
    EXPECT_EQ(Map().BlockPairs.size(), 3u);
    EXPECT_NE(Map().BlockAt(-1), Map().BlockAt(0));
    EXPECT_NE(Map().BlockAt(0), Map().BlockAt(1));
    engine::GameObject* map = Node("Node_Map");
    EXPECT_EQ(map->ChildCount(), 3u);
    for (int i = -1; i <= 1; ++i) {
      MapBlockHandler* block = Map().HandlerAt(i);
      ASSERT_NE(block, nullptr) << i;
      EXPECT_EQ(block->BlockId, Map().BlockAt(i));
      EXPECT_EQ(block->GetGameObject().Parent(), map);
      EXPECT_FLOAT_EQ(block->GetGameObject().GetTransform().Position().z, Map().GetBlockPos(i).z);
    }
    BattleManager::Instance().EndBattle();
  }
}

TEST_F(MapSystemTest, APushAcrossABoundaryMovesOnAndWalkingBackKeepsTheEarlierChoices) {
  StartBattle(1);
  // Copied by value, because walking on adds further choices to BlockPairs.
  const std::map<int, int> before = Map().BlockPairs;
  const float length = ConfigManager::GetConfigByID<MapBlockCfg>(Map().BlockAt(0))->Length;
  PlacePlayer(-length / 2.f + 0.1f);  // just inside the back edge of block 0
  IStageNodes* nodes = BattleHooks::StageNodes(BattleManager::Instance().Battle());
  ASSERT_EQ(nodes, &Map());
  // The push of 0.3 carries the player from 0.1 inside the edge to 0.2 beyond it, which makes
  // block -1 the current one.
  nodes->ReactNode(Camp::player, 0.3f, 0.25f);
  EXPECT_EQ(Map().Index, 0);  // checked when the push ends
  Frames(6);
  EXPECT_EQ(Map().Index, -1);
  EXPECT_EQ(Map().HandlerAt(1), nullptr);  // two away: destroyed
  ASSERT_NE(Map().HandlerAt(-2), nullptr);
  EXPECT_NE(Map().BlockAt(-2), Map().BlockAt(-1));
  EXPECT_EQ(Node("Node_Map")->ChildCount(), 3u);

  // Block 1 was destroyed and has to be built anew, yet with its earlier id, since the choice
  // outlives the object.
  PlacePlayer(0.f);
  Map().CheckNodePos();
  Frames(6);
  EXPECT_EQ(Map().Index, 0);
  ASSERT_NE(Map().HandlerAt(1), nullptr);
  for (int i = -1; i <= 1; ++i) EXPECT_EQ(Map().BlockAt(i), before.at(i)) << i;
}

// Neighbours never repeat, so blocks 1 and 9 alternate and at least one of the three is 9. The
// logged text says that the generated object is empty. Its handler stays null, while the refresh
// still completes and the other blocks are built.
TEST_F(MapSystemTest, AMissingBlockModelIsLoggedAndTheBattleStillLoads) {
  engine::LogCapture capture;
  StartBattle(2);  // blocks 1 and 9, 9 without a model: -1 and 1 or 0 are 9
  EXPECT_TRUE(capture.Contains("生成对象为空Map/Test/Missing"));
  EXPECT_FALSE(Map().Refreshing());
  for (int i = -1; i <= 1; ++i)
    EXPECT_EQ(Map().HandlerAt(i) != nullptr, Map().BlockAt(i) == 1) << i << " " << Map().BlockAt(i);
}

// MoveNode brings a fighter to the given distance from the opponent, and ReactNode pushes it away
// by the given amount. The player stops at 2 - 1 = 1, the enemy is pushed to 2 + 0.3 = 2.3, and
// then closes in to 1 + 0.5 = 1.5.
TEST_F(MapSystemTest, NodesCloseInAndArePushedBackAlongZ) {
  StartBattle(1);
  PlacePlayer(0.f);
  Node("Node_Enemy")->GetTransform().SetLocalPosition({0.f, 0.f, 2.f});
  Map().MoveNode(Camp::player, 1.0f, 0.5f);
  Frames(3);
  EXPECT_FLOAT_EQ(Z("Node_Player"), 1.0f);
  Map().ReactNode(Camp::enemy, 0.3f, 0.25f);
  Frames(2);
  EXPECT_FLOAT_EQ(Z("Node_Enemy"), 2.3f);
  Map().MoveNode(Camp::enemy, 0.5f, 0.25f);
  Frames(2);
  EXPECT_FLOAT_EQ(Z("Node_Enemy"), 1.5f);
  // A new move replaces the running one from where the node is.
  Map().MoveNode(Camp::player, 1.0f, 2.0f);  // towards 0.5
  app.Step();
  Map().ReactNode(Camp::player, 0.2f, 0.25f);
  // Read after the push was requested but before a frame runs, so this is the point the push
  // starts from. Had the older move gone on, the player would not end exactly 0.2 behind it.
  const float from = Z("Node_Player");
  Frames(2);
  EXPECT_FLOAT_EQ(Z("Node_Player"), from - 0.2f);
}

}  // namespace
}  // namespace vornel::test
