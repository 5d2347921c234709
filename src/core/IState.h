#pragma once

#include "core/Telegram.h"

namespace corvid::statemachine {

// A state of the generic state machine, for entities of type T. States are
// shared by every entity (see State), so they keep no per-entity data: everything lives on
// the entity passed in. Operations in slot order.
template <typename T>
class IState {
 public:
  virtual ~IState() = default;
  // Once per logic frame while current (or global); deltaTime in milliseconds.
  virtual void ExecuteLogic(T* entity, int deltaTime) = 0;
  virtual void Enter(T* entity) = 0;
  virtual void Exit(T* entity) = 0;
  // True when the state handled the telegram.
  virtual bool OnMessage(T* entity, const corvid::AI::Telegram& telegram) = 0;
};

}  // namespace corvid::statemachine
