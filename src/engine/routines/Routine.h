#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace engine {

class Behaviour;

// What a suspended routine waits for. Kept in the outermost routine's frame, so the scheduler
// reads it without any allocation.
struct RoutineWait {
  enum class Kind : std::uint8_t { kNone, kNextFrame, kSeconds, kSecondsRealtime, kUntil };
  Kind kind = Kind::kNone;
  double until = 0.0;                  // kSeconds: scaled time; kSecondsRealtime: unscaled
  bool (*predicate)(void*) = nullptr;  // kUntil
  void* predicateState = nullptr;      // kUntil: the awaiter inside the suspended frame
};

// A resumable routine (C++20 coroutine). Write a function returning `engine::Routine` and use
//   co_await engine::NextFrame();          // resume in the next frame
//   co_await engine::Seconds(0.5f);        // resume once 0.5 s of scaled time have passed
//   co_await engine::SecondsRealtime(1);   // the same in unscaled time
//   co_await engine::Until([&] { ... });   // resume in the first later frame where it is true
//   co_await OtherRoutine();               // run another routine to its end, then continue
// Start the outermost one with Behaviour::StartRoutine: it runs at once up to its first wait,
// then advances at most once per frame, after Update and before LateUpdate. A routine that is
// never started or awaited does nothing. An exception leaving a routine ends it and is
// rethrown to whoever advanced it (StartRoutine, or the frame loop).
class Routine {
 public:
  struct promise_type;
  using CoHandle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(CoHandle done) noexcept;
    void await_resume() const noexcept {}
  };

  struct promise_type {
    promise_type* root = this;
    std::coroutine_handle<> continuation;  // the routine awaiting this one, if any
    std::exception_ptr error;
    // Meaningful in the outermost routine only.
    CoHandle leaf;
    RoutineWait wait;

    Routine get_return_object() { return Routine(CoHandle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };

  // Awaiting a routine runs it inside the awaiting one, to its end.
  struct ChildAwaiter {
    CoHandle child;
    bool await_ready() const noexcept { return !child || child.done(); }
    std::coroutine_handle<> await_suspend(CoHandle parent) noexcept;
    void await_resume() const {
      if (child && child.promise().error) std::rethrow_exception(child.promise().error);
    }
  };

  Routine() = default;
  Routine(Routine&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Destroy();
      m_handle = std::exchange(other.m_handle, {});
    }
    return *this;
  }
  ~Routine() { Destroy(); }

  bool Valid() const { return static_cast<bool>(m_handle); }
  ChildAwaiter operator co_await() const& noexcept { return {m_handle}; }
  ChildAwaiter operator co_await() const&& noexcept { return {m_handle}; }

  // Gives up ownership of the coroutine frame (the scheduler takes it).
  CoHandle Release() { return std::exchange(m_handle, {}); }

 private:
  explicit Routine(CoHandle handle) : m_handle(handle) {}
  void Destroy() {
    if (m_handle) m_handle.destroy();
    m_handle = {};
  }
  CoHandle m_handle;
};

namespace routine_detail {
inline void Park(Routine::CoHandle h, const RoutineWait& wait) {
  auto& root = *h.promise().root;
  root.leaf = h;
  root.wait = wait;
}
}  // namespace routine_detail

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::CoHandle h) const noexcept {
    routine_detail::Park(h, {RoutineWait::Kind::kNextFrame});
  }
  void await_resume() const noexcept {}
};

// Waits `seconds` of scaled time (Time::DeltaTime); 0 or less waits one frame.
struct Seconds {
  explicit Seconds(float seconds) : duration(seconds) {}
  float duration;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::CoHandle h) const noexcept;
  void await_resume() const noexcept {}
};

// Waits `seconds` of unscaled time; 0 or less waits one frame.
struct SecondsRealtime {
  explicit SecondsRealtime(float seconds) : duration(seconds) {}
  float duration;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::CoHandle h) const noexcept;
  void await_resume() const noexcept {}
};

// Waits until `predicate()` is true, checking once per frame from the next frame on.
template <typename Predicate>
struct UntilAwaiter {
  Predicate predicate;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::CoHandle h) noexcept {
    routine_detail::Park(h, {RoutineWait::Kind::kUntil, 0.0, &Check, this});
  }
  void await_resume() const noexcept {}
  static bool Check(void* self) {
    return static_cast<bool>(static_cast<UntilAwaiter*>(self)->predicate());
  }
};

template <typename Predicate>
UntilAwaiter<Predicate> Until(Predicate predicate) {
  return UntilAwaiter<Predicate>{std::move(predicate)};
}

// Identifies one started routine for StopRoutine; 0 is "none".
struct RoutineId {
  std::uint32_t value = 0;
  explicit operator bool() const { return value != 0; }
  bool operator==(const RoutineId&) const = default;
};

}  // namespace engine
