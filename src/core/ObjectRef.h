#pragma once

#include <cstddef>
#include <type_traits>

namespace vornel {

// A non-owning, type-checked reference to any object: the "object reference" payload of the
// bus and dispatcher records (`MsgData.data`, `Telegram.extraInfo`, notification payloads). It
// never owns, copies or frees what it points to; the sender keeps the object alive for the
// (synchronous) delivery.
//
// Read it back with the exact type it was made from: `Get<T>()` returns nullptr when the
// reference is empty or holds another type (a base class of the stored type counts as another
// type). A reference made from a `const T*` can only be read as `const T`.
//
//   float progress = 0.5f;
//   dispatcher.PostNotification(MsgDefine::MSG_AI_ATTACK_DELAY, uid, &progress);
//   ... if (const float* p = e.Get<float>()) bar.SetFill(*p);
class ObjectRef {
 public:
  constexpr ObjectRef() = default;
  constexpr ObjectRef(std::nullptr_t) {}  // NOLINT: implicit, reads as "none"

  template <typename T>
  requires(!std::is_function_v<T>)
      ObjectRef(T* object)  // NOLINT: implicit on purpose, as the payload fields take any object
      : m_object(const_cast<void*>(static_cast<const void*>(object))),
        m_type(object ? TypeKey<std::remove_cv_t<T>>() : nullptr),
        m_const(std::is_const_v<T>) {}

  // The object as T, or nullptr when empty, of another type, or const-stored and T non-const.
  template <typename T>
  T* Get() const {
    using Plain = std::remove_cv_t<T>;
    if (m_type == nullptr || m_type != TypeKey<Plain>()) return nullptr;
    if (m_const && !std::is_const_v<T>) return nullptr;
    return static_cast<T*>(m_object);
  }

  // True when the reference holds an object of exactly type T.
  template <typename T>
  bool Is() const {
    return m_type != nullptr && m_type == TypeKey<std::remove_cv_t<T>>();
  }

  bool HasValue() const { return m_object != nullptr; }
  explicit operator bool() const { return HasValue(); }
  // The address, for identity comparisons and logs only.
  const void* Address() const { return m_object; }

  // Two references are equal when they name the same object as the same type.
  friend bool operator==(const ObjectRef& a, const ObjectRef& b) {
    return a.m_object == b.m_object && a.m_type == b.m_type;
  }

 private:
  template <typename T>
  static const void* TypeKey() {
    // Writable, so no linker folds the keys of two types together.
    static char key;
    return &key;
  }

  void* m_object = nullptr;
  const void* m_type = nullptr;
  bool m_const = false;
};

}  // namespace vornel
