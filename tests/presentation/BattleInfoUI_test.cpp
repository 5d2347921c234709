/*
 * Checks the floating battle information: health and poise bars over roles, and numbers that rise
 * and return to their pool. Roles are added to a small presentation world, their properties are
 * changed, and a logic frame carries the change to the bar. Rendered frames then move bars, play
 * animations and retire numbers. Bars and numbers share the screen's InfoList, so its size tells
 * how many items are live.
 */
#include <gtest/gtest.h>

#include "PresentationWorld.h"
#include "core/MsgData.h"
#include "math/LogicGameObject.h"
#include "core/MsgDefine.h"
#include "data/assets/Poolable.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "platform/AdsManager.h"
#include "presentation/BattleInfoUI.h"
#include "presentation/HPBarInfo.h"
#include "presentation/HPBarInfoPlayer.h"
#include "presentation/LifeBar.h"
#include "presentation/PopInfo.h"

namespace vornel {
namespace {

class BattleInfoUITest : public test::PresentationWorld {
 protected:
  BattleInfoUITest() {
    info = ui().OpenUI<BattleInfoUI>();
  }
  UIManager& ui() { return UIManager::Instance(); }
  // Goes through the effect system by role UID and gives null when the role has no life bar or the
  // bar has no info attached.
  HPBarInfo* BarOf(const Role& role) {
    LifeBar* bar = effects->GetLifeBar(role.UID);
    return bar != nullptr ? bar->Info() : nullptr;
  }
  // The amount is passed as a positive number and negated here. The logic frame is needed for the
  // change to reach the bar.
  void Hurt(Role& role, int amount) {
    role.Properties().ChangeDynamicProperty(PropertyTypes::Health_Point, -amount);
    LogicFrame();
  }
  BattleInfoUI* info = nullptr;
};

TEST_F(BattleInfoUITest, OneEnemyBarFloatsFullAndThePlayerGetsItsOwnBar) {
  ASSERT_NE(info, nullptr);
  Role& enemy = AddRole(2, Camp::enemy, 1.f);
  Role& player = AddRole(1, Camp::player, -1.f);
  HPBarInfo* enemyBar = BarOf(enemy);
  ASSERT_NE(enemyBar, nullptr);
  // The null cast shows that the enemy has the plain bar; the player's cast on the next line
  // succeeds.
  EXPECT_EQ(dynamic_cast<HPBarInfoPlayer*>(enemyBar), nullptr);
  EXPECT_NE(dynamic_cast<HPBarInfoPlayer*>(BarOf(player)), nullptr);
  EXPECT_FLOAT_EQ(enemyBar->HpFill(), 1.f);
  // Poise works the other way round from health: untouched poise shows as an empty bar.
  EXPECT_FLOAT_EQ(enemyBar->PoiseFill(), 0.f);
  EXPECT_EQ(enemyBar->HpCountText(), "1000/1000");
  EXPECT_FALSE(enemyBar->StunShown());
  EXPECT_EQ(info->InfoList().size(), 2u);
}

struct HitCase {
  int damage;
  bool animates;
};
class BarHitTest : public BattleInfoUITest, public ::testing::WithParamInterface<HitCase> {};

// With 1000 health, 40 damage leaves 96% and plays nothing, while 50 leaves exactly 95% and does,
// so the limit itself is included. The fill follows the damage in either case.
TEST_P(BarHitTest, OnlyDamageDownTo95PercentAnimatesTheBar) {
  Role& enemy = AddRole(2, Camp::enemy, 0.f);
  HPBarInfo* bar = BarOf(enemy);
  ASSERT_NE(bar, nullptr);
  Hurt(enemy, GetParam().damage);
  // One rendered frame lets the animator enter its new state before it is asked.
  Frames(1);
  auto* animator = bar->GetComponent<engine::Animator>();
  ASSERT_NE(animator, nullptr);
  EXPECT_EQ(animator->IsInState("Hit"), GetParam().animates);
  EXPECT_FLOAT_EQ(bar->HpFill(), 1.f - static_cast<float>(GetParam().damage) / 1000.f);
}

INSTANTIATE_TEST_SUITE_P(Cases, BarHitTest,
                         ::testing::Values(HitCase{40, false}, HitCase{50, true},
                                           HitCase{600, true}));

TEST_F(BattleInfoUITest, ZeroMaximumShowsAFullHealthBarAndAnEmptyPoiseBar) {
  Role& enemy = AddRole(2, Camp::enemy, 0.f);
  HPBarInfo* bar = BarOf(enemy);
  // A maximum of zero would mean dividing by zero, so these calls pin the fixed fills shown
  // instead.
  bar->SetHP(0, 0);
  bar->SetPoise(0, 0);
  EXPECT_FLOAT_EQ(bar->HpFill(), 1.f);
  EXPECT_FLOAT_EQ(bar->PoiseFill(), 0.f);
  bar->SetPoise(250, 1000);  // fills as poise is lost
  // 1 - 250 / 1000 = 0.75, the share of poise already lost.
  EXPECT_FLOAT_EQ(bar->PoiseFill(), 0.75f);
  bar->SetHP(12345, 20000);
  // Finding "12.3" at position 0 checks only the start of the text, so the unit and the maximum
  // after it may vary.
  EXPECT_EQ(bar->HpCountText().rfind("12.3", 0), 0u) << bar->HpCountText();
}

TEST_F(BattleInfoUITest, TheTrailingBarWaitsFromTheFirstOfTwoQuickHitsOnly) {
  Role& enemy = AddRole(2, Camp::enemy, 0.f);
  HPBarInfo* bar = BarOf(enemy);
  // Clearing the wait and then running a long update brings the trailing bar to a known start,
  // free of any hold left from creation.
  bar->m_waitTime = 0.f;
  bar->UpdateFollow(10.f);  // settled at full health
  ASSERT_FLOAT_EQ(bar->FollowFill(), 1.f);
  bar->SetHP(800, 1000);
  bar->UpdateFollow(0.15f);
  bar->SetHP(600, 1000);  // 0.15 s after the first hit: the hold is not started again
  bar->UpdateFollow(0.1f);
  // 0.25 s after the first hit the trailing bar is still held at full.
  EXPECT_FLOAT_EQ(bar->FollowFill(), 1.f);
  bar->UpdateFollow(0.1f);
  // At 0.35 s it has begun to fall. Only 0.2 s have passed since the second hit, so a hold
  // restarted by that hit would still be keeping it at 1.
  EXPECT_LT(bar->FollowFill(), 1.f);
  EXPECT_GT(bar->FollowFill(), 0.6f);
  bar->UpdateFollow(10.f);
  // A long step ends exactly on the current health of 600 / 1000 and does not overshoot it.
  EXPECT_FLOAT_EQ(bar->FollowFill(), 0.6f);
}

TEST_F(BattleInfoUITest, AnEnemyAtTheScreensEdgeKeepsItsBarInsideSideways) {
  Role& enemy = AddRole(2, Camp::enemy, 3.f);  // its anchor lies right of the screen
  HPBarInfo* bar = BarOf(enemy);
  Frames(1);
  const engine::Rect r = bar->GetGameObject().GetRectTransform()->ScreenRect();
  // The bar's right edge is pressed against the 1080 wide screen instead of following the anchor
  // beyond it.
  EXPECT_NEAR(r.x + r.width, 1080.f, 0.5f);
  EXPECT_GE(r.x, 0.f);
  // Moving the model to the other side tests the left edge with the same bar; the next frame
  // places it again.
  enemy.Model()->GetGameObject().GetTransform().SetPosition({0.f, 0.f, -3.f});
  Frames(1);
  EXPECT_NEAR(bar->GetGameObject().GetRectTransform()->ScreenRect().x, 0.f, 0.5f);
}

TEST_F(BattleInfoUITest, ADamageNumberFloatsForTwoSecondsAndGoesBackToItsPool) {
  Role& enemy = AddRole(2, Camp::enemy, 0.f);
  MsgData* msg = MsgData::Obtain();
  msg->arg1 = static_cast<int>(InfoType::CriticalDamage);
  msg->msg1 = "-120";
  // The bind point tells the screen where in the world the number should appear.
  msg->data = enemy.BindPoint(BindPoints::point_body);
  MsgManager::Instance().SendMessage(MsgDefine::BATTLE_SHOW_INFO, msg);
  // The message is handled inside SendMessage, so the enemy's bar and the new number are both
  // listed before a frame runs.
  ASSERT_EQ(info->InfoList().size(), 2u);
  auto* pop = dynamic_cast<PopInfo*>(info->InfoList().back().Get());
  ASSERT_NE(pop, nullptr);
  EXPECT_EQ(pop->InfoText()->GetText(), "-120");
  const float startY = pop->GetGameObject().GetRectTransform()->ScreenRect().y;
  Frames(15);
  EXPECT_GT(pop->GetGameObject().GetRectTransform()->ScreenRect().y, startY);  // it rises
  Frames(50);
  EXPECT_EQ(info->InfoList().size(), 1u);
  // The pool keeps the object instead of destroying it, so pop can still be read after it has left
  // the list.
  EXPECT_TRUE(pop->GetComponent<Poolable>()->isPooled);
  EXPECT_EQ(PoolManager::PooledCount("System/UI/Info_Damage_C"), 3);
}

TEST_F(BattleInfoUITest, ColourAssistSwitchesTheBarAndNumberColours) {
  Role& enemy = AddRole(2, Camp::enemy, 0.f);
  HPBarInfo* bar = BarOf(enemy);
  auto* fill = bar->GetGameObject().Find("HpBack/Hp/Fill")->GetComponent<engine::Image>();
  auto* poise = bar->GetGameObject().Find("PoiseBack/Poise/Fill")->GetComponent<engine::Image>();
  EXPECT_EQ(fill->GetColor(), ColorAssistManager::PaletteColor(AssistColor::EnemyHp, false));
  ColorAssistManager::Instance().SetIsColorAssistOn(true);
  // The bar already on screen takes its new colours during a frame, unlike the number added below.
  Frames(1);
  EXPECT_EQ(fill->GetColor(), ColorAssistManager::PaletteColor(AssistColor::EnemyHp, true));
  EXPECT_EQ(poise->GetColor(), ColorAssistManager::PaletteColor(AssistColor::Poise, true));
  // A number shown after the switch comes out in the assist colour at once.
  BattleInfoBase* magic = info->AddInfo(InfoType::MagicalDamage, nullptr, "-5");
  auto* text = magic->GetGameObject().Find("Text")->GetComponent<engine::Text>();
  const engine::Color want = ColorAssistManager::PaletteColor(AssistColor::DamageMagical, true);
  EXPECT_FLOAT_EQ(text->GetColor().b, want.b);
  EXPECT_FLOAT_EQ(text->GetColor().r, want.r);
  // Its kind is also told by the shape beside it, not only by colour.
  EXPECT_NE(magic->GetGameObject().Find("Mark"), nullptr);
}

TEST_F(BattleInfoUITest, OpeningAsksForAnAdWhenNoneIsLoaded) {
  // The fixture's constructor already opened this screen and so may have asked for an ad. Closing
  // it and resetting the manager gives a clean start, so whatever is loading afterwards comes from
  // the second opening.
  ui().CloseUI("BattleInfoUI");
  Frames(1);
  AdsManager::ResetInstance();
  ASSERT_FALSE(AdsManager::Instance().IsLoading());
  ASSERT_NE(ui().OpenUI<BattleInfoUI>(), nullptr);
  // Either state is accepted, because the load may already have finished by the time it is
  // checked.
  EXPECT_TRUE(AdsManager::Instance().IsLoading() || AdsManager::Instance().HasLoadedAd());
  AdsManager::ResetInstance();
}

}  // namespace
}  // namespace vornel
