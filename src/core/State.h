#pragma once

#include "core/IState.h"
#include "core/Singleton.h"

namespace corvid::statemachine {

// The base of concrete states: IState<T> with Enter, Exit and ExecuteLogic
// doing nothing and OnMessage returning false, and a singleton of S: each state class has
// exactly one lazily created instance, `S::Instance()`, shared by all entities.
//
//   class IdleState : public State<Role, IdleState> {
//     friend class vornel::Singleton<IdleState>;   // when the constructor is private
//    public:
//     void Enter(Role* role) override { ... }
//   };
//   role->StateMachine().ChangeState(&IdleState::Instance());
template <typename T, typename S>
class State : public IState<T>, public vornel::Singleton<S> {
 public:
  void ExecuteLogic(T* entity, int deltaTime) override {
    (void)entity;
    (void)deltaTime;
  }
  void Enter(T* entity) override { (void)entity; }
  void Exit(T* entity) override { (void)entity; }
  bool OnMessage(T* entity, const corvid::AI::Telegram& telegram) override {
    (void)entity;
    (void)telegram;
    return false;
  }

 protected:
  State() = default;
  ~State() override = default;
};

}  // namespace corvid::statemachine
