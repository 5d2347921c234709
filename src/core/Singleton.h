#pragma once

#include <memory>

namespace vornel {

// One static instance of T per type. `Instance()` creates it on first access
// with T's default constructor and returns it ever after. No locking: main thread only.
//
// Usage: `class Foo : public Singleton<Foo> { ... };` T's default constructor and destructor
// may be private if T befriends Singleton<T> (`friend class Singleton<Foo>;`).
//
// `ResetInstance()` destroys the instance (tests tear every service down between cases); the
// next `Instance()` builds a fresh one. Calling it when no instance exists does nothing.
// `HasInstance()` tells whether one exists, without creating it.
template <typename T>
class Singleton {
 public:
  static T& Instance() {
    auto& slot = Slot();
    if (!slot) slot.reset(new T());
    return *slot;
  }

  static bool HasInstance() { return static_cast<bool>(Slot()); }

  static void ResetInstance() {
    // Move out first, so an Instance() call from T's destructor sees no half-dead object.
    Owner old = std::move(Slot());
    old.reset();
  }

  Singleton(const Singleton&) = delete;
  Singleton& operator=(const Singleton&) = delete;

 protected:
  Singleton() = default;
  virtual ~Singleton() = default;

 private:
  // Deletes through a member of Singleton<T>, so T may keep its destructor private too.
  struct Deleter {
    void operator()(T* instance) const { Destroy(instance); }
  };
  using Owner = std::unique_ptr<T, Deleter>;
  static void Destroy(T* instance) { delete instance; }

  static Owner& Slot() {
    static Owner instance;
    return instance;
  }
};

}  // namespace vornel
