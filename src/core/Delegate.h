#pragma once

#include <cstddef>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

namespace vornel {

namespace detail {
template <typename M>
struct DelegateMemberTraits;
template <typename C, typename Ret, typename... P>
struct DelegateMemberTraits<Ret (C::*)(P...)> {
  using Class = C;
};
template <typename C, typename Ret, typename... P>
struct DelegateMemberTraits<Ret (C::*)(P...) const> {
  using Class = const C;
};
template <typename C, typename Ret, typename... P>
struct DelegateMemberTraits<Ret (C::*)(P...) noexcept> {
  using Class = C;
};
template <typename C, typename Ret, typename... P>
struct DelegateMemberTraits<Ret (C::*)(P...) const noexcept> {
  using Class = const C;
};
}  // namespace detail

template <typename Signature>
class Delegate;

// A small, copyable, allocation-free callback with real equality: the handler type of the
// message bus (`MsgHandler`) and of the dispatcher's notifications.
//
// Bind it from a receiver and a member function, or from a free function (a capture-less
// lambda converts with a unary +):
//
//   Delegate<void(MsgData&)> h(this, &LobbyUI::OnGold);
//   Delegate<void(MsgData&)> f(&OnAnyGold);
//
// Two delegates are equal when they call the same function on the same receiver; a delegate
// built anew from the same object and method equals the first one, which is how a screen
// removes the handler it added earlier. A default-built delegate is empty ("none"); so is one
// bound to a null receiver or a null function.
//
// The receiver is not owned: whoever registers a delegate removes it before the receiver dies.
template <typename R, typename... Args>
class Delegate<R(Args...)> {
 public:
  using FreeFunction = R (*)(Args...);

  Delegate() = default;
  Delegate(std::nullptr_t) {}  // NOLINT: reads as "none"

  // Bound to a free function (nullptr gives an empty delegate).
  Delegate(FreeFunction function) {  // NOLINT: implicit, like a function pointer
    if (function == nullptr) return;
    Store(function);
    m_ops = &FreeOps::kOps;
  }

  // Bound to `receiver->*method`. The receiver type is taken from the method's class, so a
  // derived object binds to a base-class method without a cast.
  template <typename Method>
  requires std::is_member_function_pointer_v<Method> Delegate(
      typename detail::DelegateMemberTraits<Method>::Class* receiver, Method method) {
    if (receiver == nullptr || method == nullptr) return;
    using C = typename detail::DelegateMemberTraits<Method>::Class;
    static_assert(std::is_invocable_r_v<R, Method, C*, Args...>,
                  "the method cannot be called with the delegate's arguments");
    Store(method);
    m_receiver = const_cast<void*>(static_cast<const void*>(receiver));
    m_ops = &MemberOps<C, Method>::kOps;
  }

  R operator()(Args... args) const { return m_ops->invoke(*this, std::forward<Args>(args)...); }

  bool IsEmpty() const { return m_ops == nullptr; }
  explicit operator bool() const { return m_ops != nullptr; }
  // The bound receiver (nullptr for free functions and empty delegates).
  const void* Receiver() const { return m_receiver; }

  friend bool operator==(const Delegate& a, const Delegate& b) {
    if (a.m_ops != b.m_ops) return false;
    if (a.m_ops == nullptr) return true;
    return a.m_receiver == b.m_receiver && a.m_ops->same_target(a, b);
  }

 private:
  struct Ops {
    R (*invoke)(const Delegate&, Args&&...);
    bool (*same_target)(const Delegate&, const Delegate&);
  };

  struct FreeOps {
    static R Invoke(const Delegate& d, Args&&... args) {
      return d.template Load<FreeFunction>()(std::forward<Args>(args)...);
    }
    static bool Same(const Delegate& a, const Delegate& b) {
      return a.template Load<FreeFunction>() == b.template Load<FreeFunction>();
    }
    static constexpr Ops kOps{&Invoke, &Same};
  };

  template <typename C, typename Method>
  struct MemberOps {
    static R Invoke(const Delegate& d, Args&&... args) {
      C* receiver = static_cast<C*>(d.m_receiver);
      return (receiver->*d.template Load<Method>())(std::forward<Args>(args)...);
    }
    static bool Same(const Delegate& a, const Delegate& b) {
      return a.template Load<Method>() == b.template Load<Method>();
    }
    static constexpr Ops kOps{&Invoke, &Same};
  };

  // Room for any member function pointer of the Itanium ABI (two words).
  static constexpr std::size_t kStorage = 2 * sizeof(void*);

  template <typename F>
  void Store(F f) {
    static_assert(sizeof(F) <= kStorage && std::is_trivially_copyable_v<F>);
    std::memcpy(m_target, &f, sizeof(F));
  }
  template <typename F>
  F Load() const {
    F f;
    std::memcpy(&f, m_target, sizeof(F));
    return f;
  }

  alignas(void*) unsigned char m_target[kStorage] = {};
  void* m_receiver = nullptr;
  const Ops* m_ops = nullptr;
};

}  // namespace vornel
