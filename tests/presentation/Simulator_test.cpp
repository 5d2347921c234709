/*
 * Checks that a Simulator, once active, starts the interface, colour-assist and audio managers
 * under its own object and then activates its battle object, or logs a message when it has none.
 */
#include <gtest/gtest.h>

#include "PresentationWorld.h"
#include "engine/Log.h"
#include "presentation/Simulator.h"

namespace vornel {
namespace {

class SceneSimulatorTest : public test::PresentationWorld {};

TEST_F(SceneSimulatorTest, ItStartsTheBattleServicesWithItselfAsHostThenSwitchesOnItsBattle) {
  // The base fixture has already set up managers on another host; they are reset so that the
  // parents checked below can only come from the simulator. The preference is written before its
  // manager is recreated, so the new one can read it.
  UIManager::ResetInstance();
  AudioManager::ResetInstance();
  engine::Prefs::SetInt(ColorAssistManager::COLOR_ASSIST_KEY_NAME, 1);
  ColorAssistManager::ResetInstance();

  engine::GameObject* root = engine::GameObject::Create("Simulator");
  // Kept inactive until the battle field is filled, since the component starts as soon as its
  // object is active; the next test relies on that with the field empty.
  root->SetActive(false);
  engine::GameObject* battleObject = engine::GameObject::Create("Battle", root);
  battleObject->SetActive(false);
  auto& simulator = root->AddComponent<Simulator>();
  simulator.battle = battleObject;
  root->SetActive(true);

  EXPECT_TRUE(battleObject->ActiveSelf());
  EXPECT_TRUE(ColorAssistManager::Instance().IsColorAssistOn());
  ASSERT_NE(UIManager::Instance().UIRoot(), nullptr);
  EXPECT_EQ(UIManager::Instance().UIRoot()->Parent(), root);
  ASSERT_NE(AudioManager::Instance().EffectSource(), nullptr);
  EXPECT_EQ(AudioManager::Instance().EffectSource()->GetGameObject().Parent()->Parent(), root);
}

TEST_F(SceneSimulatorTest, WithoutABattleObjectItSaysSo) {
  engine::LogCapture log;
  engine::GameObject::Create("Simulator")->AddComponent<Simulator>();
  EXPECT_TRUE(log.Contains("Simulator: field battle names no object; nothing to run"));
}

}  // namespace
}  // namespace vornel
