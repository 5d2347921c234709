/*
 * Passes control between nested routines by symmetric transfer: a child starts inside its parent's
 * step, and the parent goes on as soon as the child ends. Timed waits are parked as absolute
 * deadlines.
 */
#include "engine/routines/Routine.h"

#include "engine/services/Time.h"

namespace engine {

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(CoHandle done) noexcept {
  auto& promise = done.promise();
  if (promise.continuation) return promise.continuation;
  return std::noop_coroutine();
}

std::coroutine_handle<> Routine::ChildAwaiter::await_suspend(CoHandle parent) noexcept {
  auto& promise = child.promise();
  // Inheriting the root here lets a wait at any depth park on the outermost routine.
  promise.root = parent.promise().root;
  promise.continuation = parent;
  return child;  // run the child now, inside the parent's step
}

void Seconds::await_suspend(Routine::CoHandle h) const noexcept {
  routine_detail::Park(h, {RoutineWait::Kind::kSeconds, Time::ElapsedTime() + duration});
}

void SecondsRealtime::await_suspend(Routine::CoHandle h) const noexcept {
  routine_detail::Park(h, {RoutineWait::Kind::kSecondsRealtime, Time::UnscaledTime() + duration});
}

}  // namespace engine
