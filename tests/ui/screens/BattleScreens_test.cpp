// The battle-side screens as a player meets them in a real run of the shipped chapter 1:
// every battle system is the real one and every tap goes through the pointer path.
#include <gtest/gtest.h>

#include "battle/BattleControllor.h"
#include "battle/fixtures/RunFixture.h"
#include "battle/units/Role.h"
#include "data/config/BattleConfigs.h"
#include "data/text/TextManager.h"
#include "engine/driver/UiDriver.h"
#include "engine/ui/Text.h"
#include "ui/screens/NewUnitUI.h"
#include "ui/screens/PlayGuideUI.h"

namespace vornel {
namespace {

class BattleScreensTest : public ::testing::Test {
 public:
  // Starts chapter 1 and runs until the battle has loaded.
  void Start() {
    auto record = std::make_shared<ChapterCacheData>(1);
    run.run = record;
    run.Chapters().cacheData = record;
    ASSERT_TRUE(BattleManager::Instance().StartBattle(record));
    ASSERT_TRUE(run.StepUntil([] { return !LoadManager::Instance().IsLoading(); }, 20000));
  }
  bool Paused() { return BattleManager::Instance().Controllor()->Pause; }
  std::string TextAt(std::string_view path) {
    engine::GameObject* go = driver.Find(path);
    auto* text = go != nullptr ? go->GetComponent<engine::Text>() : nullptr;
    return text != nullptr ? text->GetText() : "<none>";
  }
  void Tap(std::string_view path) { ASSERT_TRUE(driver.Tap(path)) << driver.Error(); }
  // Runs frames, tapping dialogue lines on (and, with `notices`, closing the new-enemy
  // notice), until `done`.
  bool RunUntil(const std::function<bool()>& done, int frames = 20000, bool notices = false) {
    return run.StepUntil(done, frames, [this, notices] {
      if (notices) run.CloseNotice();
      run.ReadDialogue();
    });
  }

  fixtures::RunFixture run;
  engine::UiDriver driver{run.app};
};

TEST_F(BattleScreensTest, AtTheFirstBattleTheHelpKeepsTheFightPausedUntilItIsClosed) {
  run.Chapters().data.GuideStep = 0;
  Start();
  ASSERT_TRUE(RunUntil([] { return UIManager::Instance().CheckUI<PlayGuideUI>(); }, 20000, true));
  ASSERT_TRUE(driver.WaitFor("PlayGuideUI/Frame/Panel/CloseBtn")) << driver.Error();
  // However long the player reads, no logic frame runs.
  const int logic = BattleManager::Instance().LogicFrameCount();
  run.StepUntil([] { return false; }, 600, [this] { run.ReadDialogue(); });
  EXPECT_TRUE(Paused());
  EXPECT_EQ(BattleManager::Instance().LogicFrameCount(), logic);
  EXPECT_EQ(run.Chapters().data.GuideStep, 0);

  // Leafing through the pages: Left is hidden on the first, Right on the last.
  EXPECT_FALSE(driver.IsActive("PlayGuideUI/Frame/Panel/Left"));
  Tap("PlayGuideUI/Frame/Panel/Right");
  EXPECT_TRUE(driver.IsActive("PlayGuideUI/Frame/Panel/Pages/Page_1"));
  EXPECT_TRUE(driver.IsActive("PlayGuideUI/Frame/Panel/Left"));
  Tap("PlayGuideUI/Frame/Panel/Right");
  EXPECT_FALSE(driver.IsActive("PlayGuideUI/Frame/Panel/Right"));
  Tap("PlayGuideUI/Frame/Panel/Left");
  EXPECT_TRUE(driver.IsActive("PlayGuideUI/Frame/Panel/Pages/Page_1"));
  EXPECT_TRUE(Paused());

  Tap("PlayGuideUI/Frame/Panel/CloseBtn");
  ASSERT_TRUE(RunUntil([this] { return !Paused(); }, 600));
  EXPECT_FALSE(UIManager::Instance().CheckUI<PlayGuideUI>());
  EXPECT_EQ(run.Chapters().data.GuideStep, 1);
  ASSERT_TRUE(run.StepUntil([] { return false; }, 30) == false);
  EXPECT_GT(BattleManager::Instance().LogicFrameCount(), logic);
}

TEST_F(BattleScreensTest, AnEnemyMetForTheFirstTimeIsIntroducedOncePerSave) {
  Start();
  ASSERT_TRUE(RunUntil([] { return UIManager::Instance().CheckUI<NewUnitUI>(); }));
  ASSERT_TRUE(driver.WaitFor("NewUnitUI/Frame/Panel/OkBtn")) << driver.Error();
  WorldSystem* world = run.World();
  ASSERT_NE(world->EnemyRole(), nullptr);
  const RoleCfg* role = world->EnemyRole()->Config();
  EXPECT_TRUE(role->ShowUp);
  EXPECT_EQ(TextAt("NewUnitUI/Frame/Panel/Name"), TextManager::GetText(role->Name));
  std::size_t passives = 0;
  for (int id : role->PassiveSkill) passives += id != 0;
  EXPECT_EQ(UIManager::Instance().GetUI<NewUnitUI>()->Items().size(), passives);
  EXPECT_TRUE(world->InNewRoleCheck);

  Tap("NewUnitUI/Frame/Panel/OkBtn");
  EXPECT_FALSE(world->InNewRoleCheck);
  EXPECT_FALSE(UIManager::Instance().CheckUI<NewUnitUI>());
  ASSERT_TRUE(RunUntil([this] { return !Paused(); }, 2000));

  // The same save meets the same enemy again: no introduction.
  BattleManager::Instance().EndBattle();
  Start();
  bool introduced = false;
  ASSERT_TRUE(run.StepUntil(
      [this] {
        return run.World() != nullptr && run.World()->EnemyRole() != nullptr && !Paused();
      },
      20000, [&] {
        run.ReadDialogue();
        introduced |= UIManager::Instance().CheckUI<NewUnitUI>();
      }));
  EXPECT_FALSE(introduced);
}

}  // namespace
}  // namespace vornel
