#pragma once

#include "core/State.h"
#include "core/Telegram.h"

namespace marrowKite::battle::ai {

class AIBrain;

// The brain's states, shared singletons; per-enemy data lives in the brain.

// Breaks send the brain back to waiting; the end of a stun starts an attack at once.
class GlobalState : public corvid::statemachine::State<AIBrain, GlobalState> {
  friend class vornel::Singleton<GlobalState>;

 public:
  bool OnMessage(AIBrain* brain, const corvid::AI::Telegram& telegram) override;
};

// A random wait that does not advance while the owner is stunned.
class WaitState : public corvid::statemachine::State<AIBrain, WaitState> {
  friend class vornel::Singleton<WaitState>;

 public:
  void Enter(AIBrain* brain) override;
  void ExecuteLogic(AIBrain* brain, int deltaTime) override;
};

// A series of one skill, each attack starting when the previous one's recovery ends.
class AttackState : public corvid::statemachine::State<AIBrain, AttackState> {
  friend class vornel::Singleton<AttackState>;

 public:
  void Enter(AIBrain* brain) override;
  void ExecuteLogic(AIBrain* brain, int deltaTime) override;
  void Exit(AIBrain* brain) override;
};

}  // namespace marrowKite::battle::ai
