/*
 * Files the battle's logic and systems in the container, opens and closes the battle's screens and
 * shows the result at the end. SetupSystems has to come first: BattleControllor finds the loaders,
 * this logic among them, by walking the container's aspects, and then steps OnLoad. The screens go
 * through the UIManager singleton, so this class keeps no pointers to them.
 */
#include "battle/BaseBattleLogic.h"

#include "battle/FightPreload.h"
#include "battle/IGameOverScreen.h"
#include "battle/RandomSystem.h"
#include "battle/WorldSystem.h"
#include "battle/actions/AttackSystem.h"
#include "battle/actions/BlockSystem.h"
#include "battle/actions/DamageSystem.h"
#include "battle/actions/DeadSystem.h"
#include "battle/input/InputSystem.h"
#include "battle/input/RumbleSystem.h"
#include "battle/skills/SkillSystem.h"
#include "battle/units/UnitSystem.h"
#include "campaign/DramaSystem.h"
#include "campaign/LevelEventSystem.h"
#include "campaign/MapSystem.h"
#include "core/IContainer.h"
#include "engine/Log.h"
#include "presentation/EffectSystem.h"
#include "presentation/PoolSystem.h"
#include "ui/core/UIManager.h"

#include <stdexcept>

namespace vornel {

// Both screens and the common preload are done before the only yield, so they share one loading
// step.
LoadSteps BaseBattleLogic::OnLoad() {
  OpenScreen(BattleControllUI);
  OpenScreen(BattleInfoUI);
  FightPreload::Common();
  co_yield nullptr;
}

void BaseBattleLogic::OnDestroy() {
  CloseScreen(BattleControllUI);
  CloseScreen(BattleInfoUI);
}

void BaseBattleLogic::SetupSystems(corvid::common::container::IContainer& battle,
                                   std::unique_ptr<BaseBattleLogic> self) {
  // The container takes ownership of `self`, so it must be the object whose method is running. A
  // null pointer is refused too, and on the throw whatever `self` held is destroyed with the
  // parameter.
  if (self.get() != this) {
    throw std::invalid_argument("BaseBattleLogic::SetupSystems: `self` must be this logic");
  }
  battle.AddAspect<BaseBattleLogic>(std::move(self), AspectKey);
  // BattleControllor keeps systems of equal order in container order, so moving a line here can
  // change which system ticks first.
  battle.AddAspect<RandomSystem>();
  battle.AddAspect<InputSystem>();
  battle.AddAspect<RumbleSystem>();
  battle.AddAspect<PoolSystem>();
  battle.AddAspect<EffectSystem>();
  battle.AddAspect<UnitSystem>();
  battle.AddAspect<WorldSystem>();
  battle.AddAspect<SkillSystem>();
  battle.AddAspect<DamageSystem>();
  battle.AddAspect<BlockSystem>();
  battle.AddAspect<AttackSystem>();
  battle.AddAspect<DeadSystem>();
  battle.AddAspect<LevelEventSystem>();
  battle.AddAspect<MapSystem>();
  battle.AddAspect<DramaSystem>();
}

void BaseBattleLogic::GameOver(bool isWin) {
  UIBase* screen = OpenScreen(GameOverUI);
  // The cast of a null screen gives null, so a screen that did not open is passed over silently;
  // only one that opened without IGameOverScreen is logged.
  if (auto* result = dynamic_cast<IGameOverScreen*>(screen)) {
    result->OnGameOver(isWin);
  } else if (screen != nullptr) {
    engine::Log::Error("GameOver: the screen {} cannot take the outcome (no OnGameOver)",
                       GameOverUI);
  }
}

UIBase* BaseBattleLogic::OpenScreen(std::string_view name) {
  return UIManager::Instance().OpenUI(name);
}

void BaseBattleLogic::CloseScreen(std::string_view name) {
  UIManager::Instance().CloseUI(name);
}

}  // namespace vornel
