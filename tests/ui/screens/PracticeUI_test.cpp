// The practice ground as a player uses it: reached from the lobby, a fight against the chosen
// enemy and blow that never ends, with the timing label and its tally, slow motion, and a way
// back that leaves every save as it was.
#include "ui/screens/PracticeUI.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "battle/BattleControllor.h"
#include "battle/BattleManager.h"
#include "battle/PracticeBattleLogic.h"
#include "battle/WorldSystem.h"
#include "battle/units/Role.h"
#include "campaign/ChapterSystem.h"
#include "data/assets/LoadManager.h"
#include "data/config/BattleConfigs.h"
#include "engine/services/Time.h"
#include "progression/WalletSystem.h"
#include "ui/screens/LobbyGame.h"

namespace vornel::test {
namespace {

using Files = std::map<std::string, std::string>;

class PracticeTest : public LobbyGame {
 public:
  void EnterLobby() {
    Boot();
    ChapterSystem* chapters = Aspect<ChapterSystem>();
    chapters->data.IsNewer = false;
    chapters->data.HasJudge = true;
    chapters->data.GuideStep = 0;  // the fight guide not seen yet: practice leaves it so
    chapters->Save();
    UIManager::Instance().CloseAllUI();
    ASSERT_TRUE(LoadManager::Instance().StartLoadLevel(LoadManager::LOBBY_SCENE_ID));
    ASSERT_TRUE(Settled());
  }
  bool Settled() {
    return FramesUntil([this] { return !LoadManager::Instance().IsLoading() && !IsOpen("LoadingUI"); }, 3000);
  }
  // Every file of the data folder with its bytes.
  Files Saves() const {
    Files files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(engine::Paths::DataDir())) {
      if (!entry.is_regular_file()) continue;
      std::ifstream in(entry.path(), std::ios::binary);
      std::stringstream bytes;
      bytes << in.rdbuf();
      files[entry.path().string()] = bytes.str();
    }
    return files;
  }
  static WorldSystem* World() { return BattleManager::Instance().GetSystem<WorldSystem>(); }
  static bool Fighting() {
    const WorldSystem* world = World();
    return world != nullptr && world->PlayerRole() != nullptr && world->EnemyRole() != nullptr &&
           !LoadManager::Instance().IsLoading() && !BattleManager::Instance().Controllor()->Pause;
  }
};

TEST_F(PracticeTest, APracticeFightNeverEndsShowsTheTallyAndLeavesEverySaveAsItWas) {
  EnterLobby();
  WalletSystem* wallet = Aspect<WalletSystem>();
  const int stamina = wallet->StaminaCurrent();
  const auto gold = wallet->GoldCurrent();
  Frames(5);
  const Files before = Saves();
  ASSERT_FALSE(before.empty());

  Tap("ChapterUI/Frame/Practice");
  ASSERT_TRUE(IsOpen("PracticeUI"));
  auto* door = UIManager::Instance().GetUI<PracticeUI>();
  ASSERT_NE(door, nullptr);
  ASSERT_GT(door->Enemies().size(), 3u);
  Tap("PracticeUI/Frame/Panel/Skill/Btn");  // the enemy's first blow of its own
  const int skill = door->Skill();
  ASSERT_NE(skill, 0);
  Tap("PracticeUI/Frame/Panel/StartBtn");
  ASSERT_TRUE(FramesUntil([this] {
    return Fighting() && driver.PointOf("BattleControllUI/Frame/Block").has_value();
  }, 3000));
  auto* practice = dynamic_cast<PracticeBattleLogic*>(BattleManager::Instance().BattleLogic());
  ASSERT_NE(practice, nullptr);
  EXPECT_TRUE(IsOpen("PracticeHudUI"));

  // A minute of blocking now and then, never attacking back: the enemy uses only the chosen
  // blow, and the player is hit again and again without ever falling.
  Heard timings(MsgDefine::BATTLE_BLOCK_TIMING);
  Heard shown(MsgDefine::BATTLE_SHOW_INFO);  // the damage numbers of the blows taken
  for (int second = 0; second < 60; ++second) {
    if (second % 3 == 0) {
      ASSERT_TRUE(driver.Hold("BattleControllUI/Frame/Block", 400)) << driver.Error();
    }
    Frames(30);
    const Role* enemy = World()->EnemyRole();
    ASSERT_NE(enemy, nullptr);
    EXPECT_EQ(enemy->AttackSkillList, std::vector<int>{skill});
  }
  EXPECT_GT(shown.Args().size(), 5u);
  EXPECT_FALSE(timings.Args().empty());
  EXPECT_TRUE(World()->PlayerRole()->IsAlive);
  EXPECT_FALSE(World()->IsGameOver);
  const std::string tally = TextAt("BattleControllUI/Frame/Timing/Tally");
  EXPECT_EQ(tally.rfind("perfect ", 0), 0u) << tally;
  EXPECT_TRUE(Shown("BattleControllUI/Frame/Timing/Tally"));

  Tap("PracticeHudUI/Frame/Panel/Slow/Switch");
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.5f);
  Tap("PracticeHudUI/Frame/Panel/LeaveBtn");
  ASSERT_TRUE(Settled());
  EXPECT_TRUE(IsOpen("LobbyUI"));
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
  Frames(5);
  EXPECT_EQ(wallet->StaminaCurrent(), stamina);
  EXPECT_EQ(wallet->GoldCurrent(), gold);
  const Files after = Saves();
  EXPECT_EQ(after.size(), before.size());
  for (const auto& [path, bytes] : before) {
    const auto it = after.find(path);
    ASSERT_NE(it, after.end()) << path;
    EXPECT_EQ(it->second, bytes) << path << " changed";
  }
}

}  // namespace
}  // namespace vornel::test
