/*
 * Steps coroutine-based load sequences one resume at a time. LoadSteps owns a coroutine frame and
 * runs it to its next yield; LoadStepper holds the current sequence and a stack of suspended
 * parents, so a yielded child finishes before its parent resumes.
 */
#include "core/LoadSteps.h"

#include <stdexcept>

namespace vornel {

void LoadSteps::Destroy() {
  if (!m_handle) return;
  if (m_handle.promise().nested) m_handle.promise().nested.destroy();
  m_handle.destroy();
  m_handle = {};
}

LoadSteps::Step LoadSteps::Advance() {
  if (Done()) return Step::Finished;
  promise_type& promise = m_handle.promise();
  if (promise.nested) {
    promise.nested.destroy();  // yielded but never taken
    promise.nested = {};
  }
  promise.kind = Step::Yielded;
  m_handle.resume();
  // The promise parked what the body threw. Moving it out leaves a finished sequence, so a later
  // Advance returns Finished instead of throwing again.
  if (promise.error) {
    std::exception_ptr error = std::exchange(promise.error, {});
    std::rethrow_exception(error);
  }
  if (m_handle.done()) return Step::Finished;
  return promise.kind;
}

LoadSteps LoadSteps::TakeNested() {
  if (!m_handle) return {};
  return LoadSteps(std::exchange(m_handle.promise().nested, {}));
}

// Pops resume no body and are not counted: a parent yielding one child that yields once gives
// Pushed, Advanced, Finished, Popped, Finished, so 4.
std::size_t LoadSteps::RunToEnd(LoadSteps steps) {
  LoadStepper stepper;
  stepper.Start(std::move(steps));
  std::size_t advances = 0;
  while (stepper.Busy()) {
    const LoadStepper::Action action = stepper.Step();
    if (action == LoadStepper::Action::Advanced || action == LoadStepper::Action::Finished ||
        action == LoadStepper::Action::Pushed) {
      ++advances;
    }
  }
  return advances;
}

void LoadStepper::Start(LoadSteps steps) {
  if (Busy()) throw std::logic_error("LoadStepper::Start while a sequence is still running");
  m_current = std::move(steps);
  // Kept apart from the handle so that an empty sequence still counts as current and takes one
  // Step to finish.
  m_hasCurrent = true;
}

LoadStepper::Action LoadStepper::Step() {
  if (m_hasCurrent) {
    LoadSteps::Step step;
    try {
      step = m_current.Advance();
    } catch (...) {
      Clear();
      throw;
    }
    switch (step) {
      case LoadSteps::Step::Finished:
        m_current = LoadSteps();
        m_hasCurrent = false;
        return Action::Finished;
      case LoadSteps::Step::Nested: {
        LoadSteps nested = m_current.TakeNested();
        // The child is taken first because it sits in the promise of the parent being moved away.
        m_stack.push_back(std::move(m_current));
        m_current = std::move(nested);
        return Action::Pushed;
      }
      case LoadSteps::Step::Yielded:
        return Action::Advanced;
    }
  }
  if (!m_stack.empty()) {
    m_current = std::move(m_stack.back());
    m_stack.pop_back();
    m_hasCurrent = true;
    return Action::Popped;
  }
  return Action::Idle;
}

void LoadStepper::Clear() {
  m_current = LoadSteps();
  m_hasCurrent = false;
  m_stack.clear();
}

}  // namespace vornel
