#pragma once

#include "core/Aspect.h"
#include "core/IDestroy.h"
#include "core/ILoader.h"
#include "core/IStart.h"
#include "core/IUpdate.h"

#include <memory>
#include <string_view>

namespace corvid::common::container {
class IContainer;
}

namespace vornel {

class UIBase;
class WaveCfg;

// The battle's rules: assembles the battle systems and answers which wave is being fought.
// This base has no waves; EndlessBattleLogic walks a chapter's list of waves.
class BaseBattleLogic : public corvid::common::container::Aspect,
                        public corvid::common::structures::IUpdate,
                        public corvid::common::structures::IStart,
                        public corvid::common::structures::ILoader,
                        public corvid::common::structures::IDestroy {
 public:
  static constexpr int LOAD_ORDER = 1;
  // The key the logic is filed under, whatever its class.
  static constexpr std::string_view AspectKey = "BaseBattleLogic";
  // Screens the battle opens and closes.
  static constexpr std::string_view BattleControllUI = "BattleControllUI";
  static constexpr std::string_view BattleInfoUI = "BattleInfoUI";
  static constexpr std::string_view BattleStateUI = "BattleStateUI";
  static constexpr std::string_view GameOverUI = "GameOverUI";

  int LoadOrder() const override { return LOAD_ORDER; }
  void OnStart() override {}
  void OnUpdate(float deltaTime) override { (void)deltaTime; }
  // Opens the battle control and battle information screens, then one step.
  LoadSteps OnLoad() override;
  // Closes the two screens OnLoad opened.
  void OnDestroy() override;

  // Hands `self` (this very object) to `battle` under "BaseBattleLogic", then adds fresh
  // battle systems in their fixed order with their default keys. Throws std::invalid_argument
  // when `self` is not this object.
  virtual void SetupSystems(corvid::common::container::IContainer& battle,
                            std::unique_ptr<BaseBattleLogic> self);

  // The wave being fought, the next one (advancing) and the next one (not advancing); none
  // here. The records belong to the loaded wave table.
  virtual const WaveCfg* GetCurrentWave() const { return nullptr; }
  virtual const WaveCfg* GetNextWave() { return nullptr; }
  virtual const WaveCfg* GetNextWaveNoPlus() const { return nullptr; }
  // Moves on to the next wave; nothing here.
  virtual void WavePlus() {}
  // Index of the current wave.
  virtual int CurWave() const { return m_curWaveValue; }
  void SetCurWave(int wave) { m_curWaveValue = wave; }

  // Opens the result screen and tells it whether the run was won (IGameOverScreen).
  virtual void GameOver(bool isWin);
  // A practice fight: it never ends, costs and pays nothing and saves nothing.
  virtual bool IsPractice() const { return false; }

 protected:
  // Through the screen manager; nothing when the screen's asset is missing.
  static UIBase* OpenScreen(std::string_view name);
  static void CloseScreen(std::string_view name);

 private:
  int m_curWaveValue = 0;
};

}  // namespace vornel
