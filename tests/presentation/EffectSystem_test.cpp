/*
 * Checks how battle effects are placed, aged, followed, tinted and pooled. AddEffect takes a
 * prefab path and an anchor on a role, draws an instance through PoolSystem and returns an id that
 * FindEffect turns into a handler. LogicFrame runs down an effect's life and clears out those
 * marked removed, which then wait in the pool for reuse. Work tied to the engine's own frame, such
 * as tinting, preloading and freeing a destroyed model, is advanced with Frames instead, so a test
 * picks the clock it needs.
 */
#include <gtest/gtest.h>

#include "PresentationWorld.h"
#include "battle/buffs/BaseBuff.h"
#include "data/assets/Poolable.h"
#include "engine/Log.h"
#include "math/LogicGameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "presentation/BindPointHandler.h"
#include "presentation/ColorAssistTint.h"
#include "presentation/EffectHandler.h"
#include "presentation/EffectHandler_Follow.h"

namespace vornel {
namespace {

using test::PresentationWorld;

class EffectSystemTest : public PresentationWorld {};

TEST_F(EffectSystemTest, AnEffectOfHalfASecondIsRemovedAtItsSeventeenthStepAndPooledAtTheNext) {
  Role& role = AddRole(1, Camp::player, 0.f);
  const int id = effects->AddEffect("Effects/Spark", role, BindPoints::point_body, false);
  EffectHandler* spark = effects->FindEffect(id);
  ASSERT_NE(spark, nullptr);
  EXPECT_TRUE(spark->GetGameObject().ActiveSelf());
  EXPECT_EQ(spark->m_lifeTime, 500);
  // Sixteen steps of 30 ms use 480 of the 500 ms and leave 20; the seventeenth runs the life out.
  for (int frame = 1; frame <= 16; ++frame) LogicFrame();
  EXPECT_FALSE(spark->IsRemoved());
  EXPECT_EQ(spark->m_lifeTime, 20);
  LogicFrame();
  EXPECT_TRUE(spark->IsRemoved());
  // Removal takes two steps: the first only marks the effect and leaves it listed, the next takes
  // it off the list and returns it to the pool. The spark pointer stays usable because pooling
  // deactivates the object rather than destroying it.
  EXPECT_EQ(effects->Effects().size(), 1u);
  LogicFrame();
  EXPECT_TRUE(effects->Effects().empty());
  EXPECT_TRUE(spark->GetComponent<Poolable>()->isPooled);
  EXPECT_FALSE(spark->GetGameObject().ActiveSelf());
  EXPECT_EQ(PoolManager::PooledCount("Effects/Spark"), 1);

  // Used again: the same instance, its life full again.
  EffectHandler* again = effects->FindEffect(effects->AddEffect("Effects/Spark", role,
                                                                BindPoints::point_body, false));
  EXPECT_EQ(again, spark);
  // The last use ended with the life spent and the removed mark set. Both must be restored on
  // reuse, or the effect would vanish at its first step.
  EXPECT_EQ(again->m_lifeTime, 500);
  EXPECT_FALSE(again->IsRemoved());
}

TEST_F(EffectSystemTest, AnEffectWithoutALifeStaysUntilMarkedRemoved) {
  Role& role = AddRole(1, Camp::player, 0.f);
  const int id = effects->AddEffect("Effects/Aura", role, BindPoints::point_body, true);
  // 200 steps are 6 s of battle time.
  for (int frame = 0; frame < 200; ++frame) LogicFrame();
  ASSERT_NE(effects->FindEffect(id), nullptr);
  effects->RemoveEffect(id);
  // The mark hides the effect from FindEffect at once; the list is checked for being empty only
  // after the next logic step.
  EXPECT_EQ(effects->FindEffect(id), nullptr);
  LogicFrame();
  EXPECT_TRUE(effects->Effects().empty());
}

TEST_F(EffectSystemTest, AFollowingEffectTracksItsAnchorAndEndsWhenTheAnchorIsGone) {
  Role& role = AddRole(1, Camp::player, 2.f);
  auto* aura = dynamic_cast<EffectHandler_Follow*>(
      effects->FindEffect(effects->AddEffect("Effects/Aura", role, BindPoints::point_body, true)));
  ASSERT_NE(aura, nullptr);
  engine::GameObject* anchor = EffectSystem::BindPointOf(role, BindPoints::point_body);
  ASSERT_EQ(aura->Node.Get(), anchor);
  anchor->GetTransform().SetPosition({0.f, 3.f, 4.f});
  // Called directly, so the position is read without a logic step or an engine frame. The anchor's
  // y of 3 plus the padding of 1 gives 4.
  effects->OnUpdate(Frame);
  const engine::Vec3 at = aura->GetTransform().Position();
  EXPECT_FLOAT_EQ(at.y, 4.f);  // Padding (0, 1, 0)
  EXPECT_FLOAT_EQ(at.z, 4.f);

  role.DestroyModel();
  Frames(1);  // the model is freed at the end of the frame
  // The first step finds the anchor gone and only marks the aura; the second takes it off the list
  // and pools it. The aura must outlive the model it followed, as its handler is still read here.
  LogicFrame();
  EXPECT_TRUE(aura->IsRemoved());
  EXPECT_EQ(effects->Effects().size(), 1u);
  LogicFrame();
  EXPECT_TRUE(effects->Effects().empty());
  EXPECT_TRUE(aura->GetComponent<Poolable>()->isPooled);
}

TEST_F(EffectSystemTest, TwoEffectsOfANewPathOpenItsPoolOnce) {
  Role& role = AddRole(1, Camp::player, 0.f);
  effects->AddEffect("Effects/Spark", role, BindPoints::point_body, false);
  effects->AddEffect("Effects/Spark", role, BindPoints::point_block, false);
  // Both effects share one entry, keyed by path, although they sit at different anchors.
  ASSERT_EQ(pools->PoolDict().size(), 1u);
  EXPECT_EQ(pools->PoolDict().at("Effects/Spark").num, PoolSystem::RESOURCE_AUTO_UNLOAD_TURN);
  EXPECT_EQ(effects->Effects().size(), 2u);
  // Opening it again is refused by the pool manager: the pool already exists.
  EXPECT_FALSE(PoolManager::AddEntry("Effects/Spark", "Effects/Spark", 1, 100));

  pools->OnDestroy();  // the battle's end clears the pools it opened
  EXPECT_TRUE(pools->PoolDict().empty());
  // Success here shows that OnDestroy also released the pool in PoolManager, not just the system's
  // own dictionary.
  EXPECT_TRUE(PoolManager::AddEntry("Effects/Spark", "Effects/Spark", 1, 100));
}

TEST_F(EffectSystemTest, MissingOrEmptyPathsAreNamedOnceAndShowNothing) {
  Role& role = AddRole(1, Camp::player, 0.f);
  engine::LogCapture log;
  EXPECT_EQ(effects->AddEffect("Effects/Nope", role, BindPoints::point_body, true),
            IBattleFx::NoEffect);
  EXPECT_EQ(effects->AddEffect("Effects/Nope", role, BindPoints::point_body, true),
            IBattleFx::NoEffect);
  // Both calls fail, but the path is reported a single time, so an effect that is asked for
  // repeatedly cannot flood the log.
  EXPECT_EQ(log.Count("PoolSystem: no prefab at \"Effects/Nope\"; nothing is shown for it"), 1u);
  EXPECT_EQ(effects->AddEffect("", role, BindPoints::point_body, true), IBattleFx::NoEffect);
  EXPECT_TRUE(log.Contains("Effect path is IsNullOrEmpty"));
  EXPECT_TRUE(effects->Effects().empty());
  EXPECT_FALSE(pools->HasPool("Effects/Nope"));
}

TEST_F(EffectSystemTest, APrefabWithoutHandlerGetsOneOfOneSecond) {
  // This overload places the effect at a world position and returns the handler itself, not an id,
  // so no FindEffect is needed.
  EffectHandler* plain =
      effects->AddEffect("Effects/Plain", engine::Vec3{1.f, 2.f, 3.f}, engine::Vec3{0, 0, 1}, nullptr);
  ASSERT_NE(plain, nullptr);
  EXPECT_FLOAT_EQ(plain->Life, 1.0f);
  EXPECT_EQ(plain->m_lifeTime, 1000);
  EXPECT_FLOAT_EQ(plain->GetTransform().Position().z, 3.f);
}

TEST_F(EffectSystemTest, AMissingAnchorIsTheModelRootAndRepeatedLookupsGiveTheSameObject) {
  Role& role = AddRole(1, Camp::player, 0.f);
  engine::GameObject& model = role.Model()->GetGameObject();
  auto& handler = model.AddComponent<BindPointHandler>();
  // The model has no object for point_block, so its root stands in. point_hpbar resolves to an
  // object of that name, and asking again must return that same one.
  EXPECT_EQ(handler.GetPoint(BindPoints::point_block), &model);
  EXPECT_EQ(handler.GetPoint(BindPoints::point_block), &model);
  engine::GameObject* hpbar = handler.GetPoint(BindPoints::point_hpbar);
  EXPECT_EQ(hpbar->Name(), "point_hpbar");
  EXPECT_EQ(handler.GetPoint(BindPoints::point_hpbar), hpbar);
}

TEST_F(EffectSystemTest, AnEffectAttachedToABodyStaysWhereItIsWhenDetached) {
  Role& role = AddRole(1, Camp::player, 0.f);
  EffectHandler* spark = effects->FindEffect(
      effects->AddEffect("Effects/Spark", role, BindPoints::point_body, true));
  ASSERT_NE(spark, nullptr);
  // Passing true as the last argument makes the effect a child of the anchor.
  EXPECT_EQ(spark->GetGameObject().Parent(), EffectSystem::BindPointOf(role, BindPoints::point_body));
  const engine::Vec3 before = spark->GetTransform().Position();
  effects->DetachAll(role, BindPoints::point_body);
  EXPECT_EQ(spark->GetGameObject().Parent(), effects->EffectRoot());
  // DetachAll changes the parent but must keep the world position; keeping the local one instead
  // could shift the effect by the anchor's offset.
  EXPECT_FLOAT_EQ(spark->GetTransform().Position().y, before.y);
}

TEST_F(EffectSystemTest, ABlowThatLandsInARealBattleShowsItsHitEffect) {
  Role& player = AddRole(1, Camp::player, 0.f);
  Role& enemy = AddRole(2, Camp::enemy, 3.f);
  ASSERT_TRUE(player.UseSkill(player.AttackSkillList.at(0), enemy.UID));
  bool hit = false;
  // The step at which the blow lands depends on the skill, so the loop polls, for at most 120
  // steps or 3.6 s. It looks for the pool rather than the effect because the pool remains after a
  // short effect has ended.
  for (int frame = 0; frame < 120 && !hit; ++frame) {
    LogicFrame();
    hit = pools->HasPool("Effects/Hit");
  }
  ASSERT_TRUE(hit) << "no hit effect was placed";
  // The dynamic property is the current health and the other its full value, so the blow must have
  // done damage as well as shown an effect.
  EXPECT_LT(enemy.Properties().GetDynamicProperty(PropertyTypes::Health_Point),
            enemy.Properties().GetProperty(PropertyTypes::Health_Point));
}

TEST_F(EffectSystemTest, ColourAssistRetintsAPooledFlash) {
  Role& role = AddRole(1, Camp::player, 0.f);
  EffectHandler* spark = effects->FindEffect(
      effects->AddEffect("Effects/Spark", role, BindPoints::point_block, true));
  ASSERT_NE(spark, nullptr);
  auto* glow = spark->GetGameObject().Find("Glow")->GetComponent<engine::SpriteRenderer>();
  const engine::Color normal = ColorAssistManager::PaletteColor(AssistColor::PerfectBlockFlash, false);
  const engine::Color assist = ColorAssistManager::PaletteColor(AssistColor::PerfectBlockFlash, true);
  // If the two palettes held the same colour, the checks below would pass without any retinting.
  ASSERT_FALSE(normal == assist);
  EXPECT_EQ(glow->color, normal);
  // Switched while the flash is already out, so the tint has to follow the setting on the next
  // frame and not just when an effect is placed.
  ColorAssistManager::Instance().SetIsColorAssistOn(true);
  Frames(1);
  EXPECT_EQ(glow->color, assist);
}

TEST_F(EffectSystemTest, ASkillsEffectsArePreloadedOnceShownForAFrameAndGivenBack) {
  // StartRoutine runs the routine up to its first wait before it returns, so the pool is open and
  // its instance taken out by the next line.
  host->StartRoutine(pools->PreLoadSkillVFX(101));  // its hit effect is Effects/Hit
  ASSERT_TRUE(pools->HasPool("Effects/Hit"));
  EXPECT_EQ(PoolManager::PooledCount("Effects/Hit"), 0);  // the warm instance is out, shown
  Frames(2);
  EXPECT_EQ(PoolManager::PooledCount("Effects/Hit"), 1);
  host->StartRoutine(pools->PreLoadSkillVFX(101));  // tracked now: nothing more is made
  // A second warm-up would take the instance out again and the count would read 0.
  EXPECT_EQ(PoolManager::PooledCount("Effects/Hit"), 1);
  host->StartRoutine(pools->PreLoadSkillVFX(99999));  // no such skill
  EXPECT_EQ(pools->PoolDict().size(), 1u);
}

TEST_F(EffectSystemTest, ThePerfectBlockFlashOfTheShippedEffectTakesTheAssistColour) {
  Role& role = AddRole(1, Camp::player, 0.f);
  ColorAssistManager::Instance().SetIsColorAssistOn(true);
  EffectHandler* flash = effects->FindEffect(
      effects->AddEffect("Effects/Block_Perfect", role, BindPoints::point_block, true));
  ASSERT_NE(flash, nullptr);
  std::vector<engine::ParticleSystem*> emitters;
  // The true argument includes inactive children, so emitters that are switched off are covered
  // too.
  flash->GetGameObject().GetComponentsInChildren(emitters, true);
  const engine::Color assist = ColorAssistManager::PaletteColor(AssistColor::PerfectBlockFlash, true);
  int tinted = 0;
  for (engine::ParticleSystem* emitter : emitters) {
    // Emitters without the tint component keep their own colours and are passed over. The count
    // below makes sure that at least one was really compared.
    if (emitter->GetComponent<ColorAssistTint>() == nullptr) continue;
    ++tinted;
    EXPECT_FLOAT_EQ(emitter->color.b, assist.b);
    EXPECT_FLOAT_EQ(emitter->colorEnd.r, assist.r);
  }
  EXPECT_GE(tinted, 1);
  // Switching off must bring back the authored colour, so the tint has to remember it rather than
  // keep the last one it applied.
  ColorAssistManager::Instance().SetIsColorAssistOn(false);
  Frames(1);
  for (engine::ParticleSystem* emitter : emitters) {
    if (emitter->GetComponent<ColorAssistTint>() != nullptr) {
      EXPECT_FLOAT_EQ(emitter->color.g, 0.82f);  // the art's own gold
    }
  }
}

}  // namespace
}  // namespace vornel
