// The presentation of a real fight: the whole game booted on the shipped bundles, a run of
// chapter one played through the real battle container by a careful player, and what the
// player would see checked on the scene (nothing records in place of a real system).
#include <gtest/gtest.h>

#include "../battle/fixtures/CarefulPlayer.h"
#include "../battle/fixtures/RunFixture.h"
#include "core/MsgDefine.h"
#include "data/assets/PoolManager.h"
#include "data/assets/Poolable.h"
#include "presentation/EffectHandler.h"
#include "engine/render/Camera.h"
#include "presentation/BattleInfoUI.h"
#include "presentation/CamController.h"
#include "presentation/EffectSystem.h"
#include "presentation/HPBarInfo.h"
#include "presentation/HPBarInfoPlayer.h"
#include "presentation/LifeBar.h"
#include "presentation/PoolSystem.h"
#include "presentation/PopInfo.h"
#include "ui/screens/BattleStateUI.h"

namespace vornel {
namespace {

using fixtures::CarefulPlayer;
using fixtures::Counter;
using fixtures::RunFixture;

TEST(BattlePresentationTest, AFightShowsBarsNumbersBlockFlashesAndTheDeathEffect) {
  RunFixture run;
  ASSERT_TRUE(run.StartRun(1));
  auto* effects = BattleManager::Instance().GetSystem<EffectSystem>();
  auto* pools = BattleManager::Instance().GetSystem<PoolSystem>();
  auto* info = UIManager::Instance().GetUI<BattleInfoUI>();
  ASSERT_NE(effects, nullptr);
  ASSERT_NE(info, nullptr);
  Role* enemy = run.World()->EnemyRole();
  Role* player = run.World()->PlayerRole();
  LifeBar* enemyBar = effects->GetLifeBar(enemy->UID);
  ASSERT_NE(enemyBar, nullptr);
  ASSERT_NE(enemyBar->Info(), nullptr);
  EXPECT_FALSE(enemyBar->Info()->GetGameObject().Find("Name")->GetComponent<engine::Text>()
                   ->GetText()
                   .empty());
  ASSERT_NE(effects->GetLifeBar(player->UID), nullptr);
  EXPECT_NE(effects->GetLifeBar(player->UID)->Info(), nullptr);

  // The camera of the battle scene follows the player's node.
  engine::Camera* camera = engine::Camera::Main();
  ASSERT_NE(camera, nullptr);
  auto* rig = camera->GetComponent<CamController>();
  ASSERT_NE(rig, nullptr);
  EXPECT_FALSE(rig->Pause);

  Counter perfect(MsgDefine::BATTLE_ON_PLAYER_PERFECT_BLOCK);
  CarefulPlayer careful(run);
  std::size_t mostItems = 0;
  bool sawNumber = false;
  const int enemyUID = enemy->UID;
  ASSERT_TRUE(run.StepUntil(
      [&] { return run.World()->EnemyRole() == nullptr || run.World()->EnemyRole()->UID != enemyUID ||
                   !run.World()->EnemyRole()->IsAlive; },
      60000, [&] {
        careful.Act();
        mostItems = std::max(mostItems, info->InfoList().size());
        for (const auto& item : info->InfoList()) {
          sawNumber = sawNumber || dynamic_cast<PopInfo*>(item.Get()) != nullptr;
        }
      }));
  EXPECT_TRUE(sawNumber);
  EXPECT_GT(mostItems, 1u);
  run.StepUntil([] { return false; }, 30);
  // The death effect of the wave's type was made, and the dead enemy's bar went away.
  EXPECT_TRUE(pools->HasPool("Effects/DeadLow") || pools->HasPool("Effects/DeadLot") ||
              pools->HasPool("Effects/DeadMuch") || pools->HasPool("Effects/DeadHuge"));
  EXPECT_EQ(effects->GetLifeBar(enemyUID), nullptr);

  // Fight on until a perfect block's flash shows: it is made from its pool.
  const auto flashLive = [&] {
    for (const auto& handle : effects->Effects()) {
      if (EffectHandler* e = handle.Get()) {
        if (e->GetComponent<Poolable>()->key == "Effects/Block_Perfect") return true;
      }
    }
    return false;
  };
  ASSERT_TRUE(run.StepUntil(flashLive, 120000, [&] {
    careful.Act();
    run.CloseNotice();
  }));
  EXPECT_GT(perfect.count, 0);
  EXPECT_TRUE(pools->HasPool("Effects/Block_Perfect"));
}

TEST(BattlePresentationTest, ThePlayersBarIsTheStatusScreensFixedBarFedByThePlayer) {
  RunFixture run;
  ASSERT_TRUE(run.StartRun(1));
  auto* effects = BattleManager::Instance().GetSystem<EffectSystem>();
  auto* state = UIManager::Instance().GetUI<BattleStateUI>();
  auto* info = UIManager::Instance().GetUI<BattleInfoUI>();
  ASSERT_NE(state, nullptr);
  ASSERT_NE(info, nullptr);
  HPBarInfoPlayer* bar = state->PlayerBar();
  ASSERT_NE(bar, nullptr);
  Role* player = run.World()->PlayerRole();
  ASSERT_EQ(effects->GetLifeBar(player->UID)->Info(), bar);
  for (const auto& item : info->InfoList()) {
    EXPECT_EQ(dynamic_cast<HPBarInfoPlayer*>(item.Get()), nullptr) << "no floating player bar";
  }
  EXPECT_FLOAT_EQ(bar->HpFill(), 1.f);
  const Propertys& p = player->Properties();
  const auto fraction = [&](PropertyTypes type) {
    return static_cast<float>(p.GetDynamicProperty(type)) / static_cast<float>(p.GetProperty(type));
  };

  // Standing still, the player takes the enemy's blow: the bar drops at once, the trailing
  // bar holds, then the screen's ticks bring it down too.
  ASSERT_TRUE(run.StepUntil([&] { return fraction(PropertyTypes::Health_Point) < 1.f; }, 20000,
                            [&] { run.CloseNotice(); }));
  EXPECT_FLOAT_EQ(bar->HpFill(), fraction(PropertyTypes::Health_Point));
  EXPECT_EQ(bar->HpCountText(), std::to_string(p.GetDynamicProperty(PropertyTypes::Health_Point)) +
                                    "/" + std::to_string(p.GetProperty(PropertyTypes::Health_Point)));
  EXPECT_FLOAT_EQ(bar->FollowFill(), 1.f);
  run.StepUntil([] { return false; }, 90);
  EXPECT_NEAR(bar->FollowFill(), bar->HpFill(), 0.01f);
  EXPECT_LT(bar->FollowFill(), 1.f);

  // Holding the block, the blows it stops cost poise, and the poise bar fills.
  run.Input()->OnLongTouchBlock();
  ASSERT_TRUE(run.StepUntil([&] { return fraction(PropertyTypes::Poise_Point) < 1.f; }, 20000));
  EXPECT_FLOAT_EQ(bar->PoiseFill(), 1.f - fraction(PropertyTypes::Poise_Point));
  EXPECT_GT(bar->PoiseFill(), 0.f);
}

}  // namespace
}  // namespace vornel
