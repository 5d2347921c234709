#pragma once

#include "core/LoadSteps.h"
#include "data/assets/LoadManager.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "math/ILogicClock.h"

#include <memory>
#include <string_view>
#include <vector>

namespace corvid::common::container {
class IContainer;
}
namespace corvid::common::structures {
class ILoader;
class IUpdate;
class IUpdateLogic;
}  // namespace corvid::common::structures

namespace vornel {

class BaseBattleLogic;

// Drives one battle: loads its systems step by step behind the loading screen, then runs the
// simulation in fixed 30 ms logic frames (at most one per rendered frame) and tells the drawing
// how far the rendered frame lies between two logic frames.
//
// Lives on the scene object "Battle Controllor" created by BattleManager for each battle.
// The container and the logic belong to BattleManager and must outlive this behaviour's ticks.
class BattleControllor : public engine::Behaviour, public ILogicClock {
 public:
  static constexpr std::string_view ObjectName = "Battle Controllor";
  // Logic frame length in milliseconds and in seconds (the float nearest 0.03).
  static constexpr int FRAME_TIME_INT = 30;
  static constexpr float FRAME_TIME = 0.030000001f;

  // Steps the battle's loaders, one step, push, pop or loader switch per call; when every
  // loader has finished, starts the battle's systems and reports done. If the controller is
  // destroyed first (the battle ended while loading), it reports done without starting anything.
  class BattleLoadOperation : public LoadManager::LoadOperation {
   public:
    explicit BattleLoadOperation(BattleControllor& battleControllor);
    void Operate() override;

   private:
    LoadStepper m_loader;  // the sequence being advanced and the suspended ones under it
    int m_curIndex = 0;    // next loader to start
    engine::Handle<BattleControllor> m_battleControllor;
  };

  // What the controller drives; set by BattleManager before OnStart. Not owned.
  void SetBattle(corvid::common::container::IContainer* battle) { m_battle = battle; }
  void SetBattleLogic(BaseBattleLogic* logic) { m_battleLogic = logic; }
  corvid::common::container::IContainer* Battle() const { return m_battle; }
  BaseBattleLogic* BattleLogic() const { return m_battleLogic; }

  // Sorts the battle's aspects into the per-frame, per-logic-frame and loader lists (stable:
  // equal orders keep container order). Built once per battle; later calls rebuild them.
  void OnStart();
  std::shared_ptr<BattleLoadOperation> CreateLoadOperation();

  // One running rendered frame of `deltaTime` seconds: accumulate, run at most one logic
  // frame, update the interpolation, then tick the per-frame systems.
  void OnUpdate(float deltaTime);

  // Forgets the battle: empties the lists and stops ticking (its container is going away).
  void Detach();

  bool IsStarted() const { return m_isStarted; }
  // Cleared by the battle's end so nothing more is ticked.
  void SetStarted(bool started) { m_isStarted = started; }

  // Logic frames run so far; the current one while its systems run.
  int LogicFrameCount() const override { return m_logicFrameCount; }
  // 0..1: how far the rendered time lies past the last logic frame's due time; 1 while the
  // simulation lags behind.
  float RenderUpdateInterpolation() const override { return m_renderUpdateInterpolation; }
  float TimeSinceStart() const { return m_timeSinceStart; }
  float NextLogicFrameTime() const { return m_nextLogicFrameTime; }

  const std::vector<corvid::common::structures::IUpdate*>& UpdateSystems() const {
    return m_updateSystems;
  }
  const std::vector<corvid::common::structures::IUpdateLogic*>& UpdateLogicSystems() const {
    return m_updateLogicSystems;
  }
  const std::vector<corvid::common::structures::ILoader*>& LoaderSystems() const {
    return m_loaderSystems;
  }

  // While set, nothing is ticked and no time accumulates.
  bool Pause = false;

 protected:
  // The rendered-frame callback: ticks only once loading has finished and while not paused.
  void Update() override;

 private:
  corvid::common::container::IContainer* m_battle = nullptr;
  BaseBattleLogic* m_battleLogic = nullptr;
  std::vector<corvid::common::structures::IUpdate*> m_updateSystems;
  std::vector<corvid::common::structures::IUpdateLogic*> m_updateLogicSystems;
  std::vector<corvid::common::structures::ILoader*> m_loaderSystems;
  bool m_isStarted = false;
  float m_timeSinceStart = 0.0f;
  float m_nextLogicFrameTime = 0.0f;
  float m_renderUpdateInterpolation = 0.0f;
  int m_logicFrameCount = 0;
};

}  // namespace vornel
