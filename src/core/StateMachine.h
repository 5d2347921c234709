#pragma once

#include "core/IState.h"
#include "core/Telegram.h"

#include <stdexcept>

namespace corvid::statemachine {

// The generic state machine of an entity of type T: a global state, a current
// state and the previous state, all none at construction. States are not owned (they are
// shared singletons, see State).
template <typename T>
class StateMachine {
 public:
  explicit StateMachine(T* owner) : m_owner(owner) {}

  T* Owner() const { return m_owner; }
  IState<T>* CurrentState() const { return m_currentState; }
  IState<T>* GlobalState() const { return m_globalState; }
  IState<T>* PreviousState() const { return m_previousState; }
  // Plain setters: no Enter or Exit is run.
  void SetCurrentState(IState<T>* state) { m_currentState = state; }
  void SetGlobalState(IState<T>* state) { m_globalState = state; }
  void SetPreviousState(IState<T>* state) { m_previousState = state; }

  // 1. If the previous state differs from the current one: the current state becomes the
  //    previous one and, if not none, runs its Exit.
  // 2. If `state` is the current state (after any nested change made by that Exit), stop.
  // 3. `state` becomes current and, if not none, runs its Enter.
  // So a change to the current state runs its Exit only (once), and the very first change
  // only enters. Exit and Enter may change state themselves; the nested change completes
  // first.
  void ChangeState(IState<T>* state) {
    if (m_previousState != m_currentState) {
      m_previousState = m_currentState;
      if (m_previousState != nullptr) m_previousState->Exit(m_owner);
    }
    if (state == m_currentState) return;
    m_currentState = state;
    if (m_currentState != nullptr) m_currentState->Enter(m_owner);
  }

  // The global state's ExecuteLogic, then the current state's (each if set). deltaTime in ms.
  void UpdateLogic(int deltaTime) {
    if (m_globalState != nullptr) m_globalState->ExecuteLogic(m_owner, deltaTime);
    if (m_currentState != nullptr) m_currentState->ExecuteLogic(m_owner, deltaTime);
  }

  // The current state's OnMessage; if it does not handle the telegram, the global state's
  // (false without a global state). Without a current state: std::logic_error.
  bool HandleMessage(const corvid::AI::Telegram& telegram) {
    if (m_currentState == nullptr) {
      throw std::logic_error("StateMachine::HandleMessage: no current state");
    }
    if (m_currentState->OnMessage(m_owner, telegram)) return true;
    return m_globalState != nullptr && m_globalState->OnMessage(m_owner, telegram);
  }

  // ChangeState(PreviousState()). (Spelled as the callers know it.)
  void RevertToPreiousState() { ChangeState(m_previousState); }

 private:
  T* m_owner;
  IState<T>* m_currentState = nullptr;
  IState<T>* m_globalState = nullptr;
  IState<T>* m_previousState = nullptr;
};

}  // namespace corvid::statemachine
