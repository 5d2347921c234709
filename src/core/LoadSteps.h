#pragma once

#include <coroutine>
#include <cstddef>
#include <exception>
#include <type_traits>
#include <utility>
#include <vector>

namespace vornel {

// A load step sequence: the resumable routine returned by
// `ILoader::OnLoad()`. Write it as a C++20 coroutine; every `co_yield` ends one step:
//
//   LoadSteps WorldSystem::OnLoad() {
//     OpenScreens();
//     co_yield nullptr;               // one step, nothing yielded
//     co_yield BaseBattleLogic::OnLoad();  // a nested sequence, run to its end first
//     co_yield engine::Seconds(1);    // any other value: a step like `nullptr` (not honoured)
//   }
//
// Nothing of the body runs before the first `Advance()`. An exception thrown by the body
// propagates out of the `Advance()` that ran it; the sequence is finished afterwards.
// A default-built LoadSteps is empty and counts as finished.
class LoadSteps {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  // What one `Advance()` did.
  enum class Step {
    Finished,  // the body returned (or the sequence was empty/already finished)
    Yielded,   // the body yielded nothing or a value that is not a sequence
    Nested,    // the body yielded a sequence; take it with TakeNested()
  };

  struct promise_type {
    LoadSteps get_return_object() { return LoadSteps(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }

    std::suspend_always yield_value(LoadSteps nested) noexcept;
    std::suspend_always yield_value(std::nullptr_t) noexcept {
      kind = Step::Yielded;
      return {};
    }
    // Any other value (a timing object, a load operation) is one step like nothing.
    template <typename U>
    requires(!std::is_same_v<std::remove_cvref_t<U>, LoadSteps> &&
             !std::is_same_v<std::remove_cvref_t<U>, std::nullptr_t>) std::suspend_always
        yield_value(U&&)
    noexcept {
      kind = Step::Yielded;
      return {};
    }

    Step kind = Step::Yielded;
    Handle nested{};  // owned until taken
    std::exception_ptr error;
  };

  LoadSteps() = default;
  LoadSteps(LoadSteps&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
  LoadSteps& operator=(LoadSteps&& other) noexcept {
    if (this != &other) {
      Destroy();
      m_handle = std::exchange(other.m_handle, {});
    }
    return *this;
  }
  LoadSteps(const LoadSteps&) = delete;
  LoadSteps& operator=(const LoadSteps&) = delete;
  ~LoadSteps() { Destroy(); }

  // Runs the body to its next yield point (or its end) and reports what happened. After
  // `Step::Nested`, call `TakeNested()` before advancing again (otherwise the nested sequence
  // is dropped unrun). Rethrows what the body threw.
  Step Advance();

  // The sequence yielded by the last `Advance()` that returned `Step::Nested` (empty if none).
  LoadSteps TakeNested();

  // True when the body has returned or thrown, or the sequence is empty.
  bool Done() const { return !m_handle || m_handle.done(); }
  bool IsEmpty() const { return !m_handle; }

  // Runs the sequence and every nested one to the end, returning the number of steps taken
  // (each Advance() of any level counts one). For tests and synchronous loads.
  static std::size_t RunToEnd(LoadSteps steps);

 private:
  explicit LoadSteps(Handle handle) : m_handle(handle) {}
  void Destroy();

  Handle m_handle{};
};

inline std::suspend_always LoadSteps::promise_type::yield_value(LoadSteps nested) noexcept {
  kind = Step::Nested;
  if (nested.m_handle) {
    if (this->nested) this->nested.destroy();
    this->nested = std::exchange(nested.m_handle, {});
  } else {
    // An empty nested sequence is pushed too; it finishes at its first advance.
    if (this->nested) this->nested.destroy();
    this->nested = {};
  }
  return {};
}

// The stepping discipline of the battle loader (`BattleLoadOperation.Operate`)
// for one sequence and the sequences it nests: every call of `Step()` does exactly one thing:
// advance the current sequence one step, push a yielded sequence (it becomes current and is
// first advanced on the next call), or pop a suspended parent back once the current one has
// finished. Switching to the next loader is the caller's business: `Start()` a new sequence
// when `Busy()` is false.
class LoadStepper {
 public:
  enum class Action {
    Idle,      // nothing to do (not busy)
    Advanced,  // the current sequence ran one step and yielded nothing or a non-sequence
    Finished,  // the current sequence ran to its end and was cleared
    Pushed,    // the current sequence yielded a sequence: parent suspended, nested is current
    Popped,    // a suspended parent became current again (it resumes on the next call)
  };

  // Makes `steps` the current sequence; nothing of it runs in this call. Requires !Busy().
  void Start(LoadSteps steps);

  // One step, push or pop (see Action). Rethrows what a sequence throws; the stepper is left
  // idle (every suspended sequence dropped) in that case.
  Action Step();

  // True while a sequence is current or suspended.
  bool Busy() const { return m_hasCurrent || !m_stack.empty(); }
  // True while a sequence is current (the first branch of `Operate`).
  bool HasCurrent() const { return m_hasCurrent; }
  std::size_t Depth() const { return m_stack.size(); }
  void Clear();

 private:
  LoadSteps m_current;
  bool m_hasCurrent = false;
  std::vector<LoadSteps> m_stack;
};

}  // namespace vornel
