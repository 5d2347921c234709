#pragma once

#include "battle/units/IRoleBrain.h"
#include "core/StateMachine.h"

namespace vornel {
class MonsterCfg;
class RandomSystem;
class Role;
}  // namespace vornel

namespace marrowKite::battle::ai {

// An enemy's brain: waits a random time, then attacks in a short series of one skill, and
// again. It freezes while its role is stunned and attacks at once when the stun ends. Its
// only actions are forced skill requests against its foe. Times in ms of logic time.
class AIBrain : public vornel::IRoleBrain {
 public:
  // `monsterCfg` (the table's record) gives the wait range, the series cap and the type.
  // Inactive until Start. `randomSys` may be null: the draws use the shared source anyway.
  AIBrain(vornel::Role* foe, const vornel::MonsterCfg* monsterCfg,
          vornel::RandomSystem* randomSys = nullptr);

  // IRoleBrain. OnCreate takes the owner and enters the wait state (drawing a wait length).
  void OnCreate(vornel::Role* owner) override;
  bool HandleMessage(const corvid::AI::Telegram& telegram) override;
  bool MayReactTo(int msg) const override;
  // If active: StateTime += deltaTime, then the state machine.
  void UpdateLogic(int deltaTime) override;
  void Reset() override;
  void Start(vornel::Role* foe) override;
  void Stop() override;
  void OnModelDestroyed() override {}

  // StateTime = 0, then the state machine's change.
  void ChangeState(corvid::statemachine::IState<AIBrain>* state);

  // Requests a uniformly drawn attack skill of the owner against the foe (forced) and sets
  // the series' skill and the attack's length. False when the owner has no attack skill.
  bool BeginSeries();
  // Requests the series' skill again (forced); StateTime = 0, count + 1, length recomputed.
  void RepeatAttack();
  // The most attacks one series makes: min(AtkCount[type] of the skill, MaxAtkCount).
  bool SeriesComplete() const;
  // "MSG_AI_ATTACK_DELAY" from the owner with StateTime / StateLength.
  void PostAttackDelay() const;
  // A uniform draw in WaitTime[0] .. WaitTime[1]-1 (the first value when they are equal).
  int DrawWaitLength() const;

  vornel::Role* Owner() const { return m_owner; }
  vornel::Role* Foe() const { return m_foe; }
  const vornel::MonsterCfg* MonsterConfig() const { return m_monsterCfg; }
  corvid::statemachine::StateMachine<AIBrain>& StateMachine() { return m_stateMachine; }

  bool Active = false;
  int CurrentAtttackSkill = 0;
  int StateTime = 0;
  int StateLength = 0;
  int CurrentAttackCount = 0;

 private:
  void Attack();
  void SetAttackLength();

  vornel::RandomSystem* m_randomSys;
  const vornel::MonsterCfg* m_monsterCfg;
  vornel::Role* m_owner = nullptr;
  vornel::Role* m_foe;
  corvid::statemachine::StateMachine<AIBrain> m_stateMachine;
};

}  // namespace marrowKite::battle::ai
