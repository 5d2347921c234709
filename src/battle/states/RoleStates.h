#pragma once

#include "core/State.h"
#include "core/Telegram.h"

namespace vornel {
class Role;
}

namespace marrowKite::battle {

// Whether any role state acts on a telegram with this id (the others ignore it whoever sends
// it). Kept beside the states' OnMessage: a new reaction there belongs here too.
bool RoleStatesReactTo(int msg);

// The role states. Each is a shared singleton; per-role data lives in the role's SpecialData
// and its skill caster's current cast. Times in ms of logic time.

// Counts the stagger down, starts queued casts, and takes breaks and deaths.
class GlobalState : public corvid::statemachine::State<vornel::Role, GlobalState> {
  friend class vornel::Singleton<GlobalState>;

 public:
  void ExecuteLogic(vornel::Role* role, int deltaTime) override;
  bool OnMessage(vornel::Role* role, const corvid::AI::Telegram& telegram) override;
};

class IdleState : public corvid::statemachine::State<vornel::Role, IdleState> {
  friend class vornel::Singleton<IdleState>;

 public:
  void Enter(vornel::Role* role) override;
  bool OnMessage(vornel::Role* role, const corvid::AI::Telegram& telegram) override;
};

// The wind-up: pre-notice AttackPreNoticeTime ms before PrepareTime, the blow at PrepareTime.
class PrepareState : public corvid::statemachine::State<vornel::Role, PrepareState> {
  friend class vornel::Singleton<PrepareState>;

 public:
  static constexpr int AttackPreNoticeTime = 100;  // ms

  void Enter(vornel::Role* role) override;
  void ExecuteLogic(vornel::Role* role, int deltaTime) override;
};

// The follow-through, until the cast's totalTime.
class RecoverState : public corvid::statemachine::State<vornel::Role, RecoverState> {
  friend class vornel::Singleton<RecoverState>;

 public:
  void ExecuteLogic(vornel::Role* role, int deltaTime) override;
};

// A held skill (a block or a charge skill) until it is released.
class ChargeState : public corvid::statemachine::State<vornel::Role, ChargeState> {
  friend class vornel::Singleton<ChargeState>;

 public:
  void Enter(vornel::Role* role) override;
  void Exit(vornel::Role* role) override;
  void ExecuteLogic(vornel::Role* role, int deltaTime) override;
  bool OnMessage(vornel::Role* role, const corvid::AI::Telegram& telegram) override;
};

// The stun of a broken poise.
class BrokenState : public corvid::statemachine::State<vornel::Role, BrokenState> {
  friend class vornel::Singleton<BrokenState>;

 public:
  static constexpr float BreakReactDistance = 1.7f;
  static constexpr float BreakReactTime = 1.0f;

  void Enter(vornel::Role* role) override;
  void Exit(vornel::Role* role) override;
  void ExecuteLogic(vornel::Role* role, int deltaTime) override;
};

// Death: the role is removed by the world system DeadReapTime ms later.
class DeadState : public corvid::statemachine::State<vornel::Role, DeadState> {
  friend class vornel::Singleton<DeadState>;

 public:
  static constexpr int DeadReapTime = 1500;  // ms

  void Enter(vornel::Role* role) override;
  void ExecuteLogic(vornel::Role* role, int deltaTime) override;
  bool OnMessage(vornel::Role* role, const corvid::AI::Telegram& telegram) override;
};

// Whether the role is stunned (its current state is the broken state).
bool IsBroken(const vornel::Role& role);

}  // namespace marrowKite::battle
