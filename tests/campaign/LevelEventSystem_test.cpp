/*
 * Checks what a finished wave pays into a run and how experience turns into levels and skill
 * offers. OnWaveEnd adds gold, experience and fragments to the shared run record, ExpLevelUp
 * spends experience and draws an offer, and AddLevelSkill stores the choice. Small tables replace
 * the configuration files and the random generator is seeded, so the numbers can be predicted
 * within narrow ranges. The singletons are reset after each test.
 */
#include "campaign/LevelEventSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/Container.h"
#include "core/MsgData.h"
#include "core/MsgDefine.h"
#include "core/MsgManager.h"
#include "data/config/CampaignConfigs.h"
#include "data/config/ConfigManager.h"
#include "data/save/GameDataManager.h"
#include "engine/services/Random.h"
#include "engine/services/TempDataDir.h"

namespace vornel {
namespace {

// Levels 0..10 need 10 exp each; level 1 offers six skills, level 2 the two skills 2001 and
// 2002 only, level 3 an empty pool. Wave 7 pays 10 gold (20 on hard) and 5 exp, drops two
// fragments (three on hard) of 100 or 101.
std::optional<std::string> Tables(const std::string& path) {
  // Level 3 has an empty last field, which gives a level without skills. The rows run up to level
  // 10, the highest one a test uses.
  if (path == "Config/ChapterLevelCfg") {
    std::string rows = "0|10|2001\n1|10|2001,2002,2003,2004,2005,2006\n2|10|2001,2002\n3|10|\n";
    for (int level = 4; level <= 10; ++level) rows += std::to_string(level) + "|10|2001\n";
    return rows;
  }
  if (path == "Config/WaveCfg") return "7|1|50|0|10,20|5|100,101|2,3||0|0|0|\n";
  if (path == "Config/PassiveSkillCfg") {
    std::string rows;
    for (int id = 2001; id <= 2006; ++id) rows += std::to_string(id) + "|0|0|Skill/x|0|10|3|0\n";
    return rows;
  }
  // Any other table is answered with empty text, meaning present but without rows. Paths outside
  // Config get no text at all.
  if (path.starts_with("Config/")) return std::string();
  return std::nullopt;
}

// Counts one bus key and keeps its last integer argument.
class Watch {
 public:
  // The observer is bound to this object's address, so a Watch has to stay where it was built
  // until its destructor takes the observer off again.
  explicit Watch(std::string_view key) : m_key(key) {
    MsgManager::Instance().AddObserver(m_key, MsgHandler(this, &Watch::On));
  }
  // Removal passes a newly built handler for the same object and method, which has to match the
  // one that was added.
  ~Watch() { MsgManager::Instance().RemoveObserver(m_key, MsgHandler(this, &Watch::On)); }
  void On(MsgData& msg) {
    ++count;
    last = msg.arg1;
    text = msg.msg1;
  }
  int count = 0;
  // Stays 0 until a message arrives, so a test that expects no message looks at count.
  int last = 0;
  std::string text;

 private:
  std::string_view m_key;
};

class LevelEventSystemTest : public ::testing::Test {
 protected:
  // The old configuration is dropped before the new text source is set, so no earlier rows are
  // served. The run is shared with the system and not copied, which lets the tests read its
  // results straight from `run`.
  LevelEventSystemTest() {
    ConfigManager::ResetInstance();
    ConfigManager::SetTextSource(Tables);
    engine::Random::Seed(3);
    levels = battle.AddAspect<LevelEventSystem>();
    run = std::make_shared<ChapterCacheData>(1);
    levels->SetUp(run);
  }
  // The body runs before the members are destroyed, so the singletons are reset while the battle
  // container and the data directory still exist.
  ~LevelEventSystemTest() override {
    ConfigManager::SetTextSource({});
    ConfigManager::ResetInstance();
    GameDataManager::ResetInstance();
    MsgManager::ResetInstance();
    engine::Random::Reset();
  }
  const WaveCfg& Wave() const { return *ConfigManager::GetConfigByID<WaveCfg>(7); }

  // Declared first and so destroyed last: the directory outlives the container and everything in
  // it.
  engine::testing::TempDataDir dataDir;
  corvid::common::container::Container battle;
  LevelEventSystem* levels = nullptr;
  std::shared_ptr<ChapterCacheData> run;
};

// A bonus of 300 per thousand on 10 gold adds 3, and a random 0 to 2 comes on top, so a kill pays
// 13, 14 or 15. Experience has a random part too: 5 from the table and at most 4 more.
TEST_F(LevelEventSystemTest, AKillPaysGoldWithTheBonusExperienceAndFragments) {
  Watch coins(MsgDefine::CALLBACK_FRESH_BATTLE_COIN);
  Watch info(MsgDefine::BATTLE_SHOW_INFO);
  Watch frames(MsgDefine::CALLBACK_FRESH_BATTLE_QEUIP);
  levels->AddExtraGold(300);
  std::set<int> golds;
  // Sixty kills give each of the three gold amounts ample chance to turn up; the exact set is
  // compared below.
  for (int kill = 1; kill <= 60; ++kill) {
    const int before = run->Gold;
    const int exp = run->Exp;
    levels->OnWaveEnd(Wave());
    golds.insert(run->Gold - before);
    ASSERT_GE(run->Exp - exp, 5);
    ASSERT_LE(run->Exp - exp, 9);
    run->Exp = 0;  // stay below the next level
    EXPECT_EQ(levels->Info_EquipFrameCount(), 2 * kill);
  }
  // 10 + 0..2 + 10 x 300 / 1000.
  EXPECT_EQ(golds, (std::set<int>{13, 14, 15}));
  EXPECT_EQ(coins.last, run->Gold);
  EXPECT_EQ(info.last, LevelEventSystem::GoldInfoKind);
  EXPECT_EQ(info.text.front(), '+');
  // The message carries the running total, 60 kills with 2 fragments each, and not the gain of the
  // last kill.
  EXPECT_EQ(frames.last, 120);
  for (const auto& [id, count] : run->EquipmentFrames) {
    EXPECT_TRUE(id == 100 || id == 101) << id;
    EXPECT_GT(count, 0);
  }
}

TEST_F(LevelEventSystemTest, HardRunsUseTheSecondColumnOfGoldAndDrops) {
  auto hard = std::make_shared<ChapterCacheData>(1);
  hard->dif = eChapterDif::Hard;
  // Setting up again swaps the run, so the payments go to `hard` and the fixture's run is left
  // out.
  levels->SetUp(hard);
  // The result serves as a column index, not as a yes or no: a Hard run gives 1, the second value
  // of each pair.
  EXPECT_EQ(levels->IsNormal(), 1);
  levels->OnWaveEnd(Wave());
  EXPECT_GE(hard->Gold, 20);
  EXPECT_LE(hard->Gold, 22);
  EXPECT_EQ(levels->Info_EquipFrameCount(), 3);
}

// Level 10 is the last row, so experience is neither added nor announced. Gold and fragments are
// paid as usual.
TEST_F(LevelEventSystemTest, AtTheHighestLevelAKillPaysNoExperience) {
  run->Level = 10;
  Watch exp(MsgDefine::CALLBACK_FRESH_EXP);
  levels->OnWaveEnd(Wave());
  EXPECT_EQ(run->Exp, 0);
  EXPECT_EQ(exp.count, 0);
  EXPECT_GT(run->Gold, 0);
  EXPECT_EQ(levels->Info_EquipFrameCount(), 2);
}

// Level 0 needs 10, so 25 experience leaves 15 after one level. One call raises one level even
// though the rest is enough for another.
TEST_F(LevelEventSystemTest, ExperienceForTwoLevelsRaisesOneAndKeepsTheRest) {
  Watch levelUp(MsgDefine::BATTLE_LEVEL_UP);
  levels->GetExp(25);
  ASSERT_TRUE(levels->CheckLevelUp());
  levels->ExpLevelUp();
  EXPECT_EQ(run->Level, 1);
  EXPECT_EQ(run->Exp, 15);
  EXPECT_EQ(levelUp.last, 1);
  // 15 of the 10 needed is 1500 per thousand; the share is not capped at 1000.
  EXPECT_EQ(levels->LevelPercTh(), 1500);
  EXPECT_TRUE(levels->CheckLevelUp());  // the next kill's check raises it again
}

// Level 1 lists six skills and two are taken, so three different ones are drawn from the remaining
// four. The draw is random, which is why it is repeated fifty times.
TEST_F(LevelEventSystemTest, TheOfferNeverHoldsATakenSkillAndOffersWhatIsLeft) {
  run->Passives = {2002, 2004};
  for (int draw = 0; draw < 50; ++draw) {
    const std::vector<int> offer = levels->GetPoolId(1);
    ASSERT_EQ(offer.size(), 3u);
    EXPECT_EQ(std::set<int>(offer.begin(), offer.end()).size(), 3u);
    for (int id : offer) {
      EXPECT_TRUE(id != 2002 && id != 2004) << id;
    }
  }
  // Level 2 has one skill left after 2002; level 3 none: no draw from an empty pool.
  EXPECT_EQ(levels->GetPoolId(2), (std::vector<int>{2001}));
  EXPECT_TRUE(levels->GetPoolId(3).empty());
  // With both skills of level 2 taken the offer is empty, and no skill comes up twice to fill it.
  run->Passives.push_back(2001);
  EXPECT_TRUE(levels->GetPoolId(2).empty());
}

// Ten experience reaches level 1, whose six skills fill an offer of three. Taking the middle one
// adds it to the run and announces it once.
TEST_F(LevelEventSystemTest, ALevelUpOffersItsLevelsPoolAndATakenSkillIsKept) {
  levels->GetExp(10);
  levels->ExpLevelUp();
  ASSERT_EQ(levels->CurrentOffer().size(), 3u);
  const int taken = levels->CurrentOffer()[1];
  Watch got(MsgDefine::BATTLE_GET_EVENT_SKILL);
  levels->AddLevelSkill(taken);
  EXPECT_EQ(run->Passives, (std::vector<int>{taken}));
  EXPECT_EQ(got.count, 1);
}

// OnWaveEnd comes first, so the record stored with wave index 1 must already hold the gold of that
// wave.
TEST_F(LevelEventSystemTest, TheWaveIndexIsSavedWithTheGold) {
  levels->OnWaveEnd(Wave());
  levels->SetWave(1);
  std::unique_ptr<ChapterCacheData> saved = GameDataManager::Instance().Load<ChapterCacheData>();
  ASSERT_NE(saved, nullptr);
  EXPECT_EQ(saved->Wave, 1);
  EXPECT_EQ(saved->Gold, run->Gold);
  levels->DeleteCacheDataCache();
  EXPECT_FALSE(GameDataManager::Instance().Exist<ChapterCacheData>());
}

}  // namespace
}  // namespace vornel
