#pragma once

#include "core/IAspect.h"
#include "core/TypeName.h"

#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

namespace corvid::common::container {

// Adding a second aspect under a key that is already in the container.
class DuplicateAspectKeyError : public std::runtime_error {
 public:
  explicit DuplicateAspectKeyError(std::string key);
  const std::string& Key() const { return m_key; }

 private:
  std::string m_key;
};

// `GetAspect<T>(key)` found an aspect under the key that is not a T.
class AspectTypeError : public std::runtime_error {
 public:
  AspectTypeError(std::string key, std::string_view requestedType);
  const std::string& Key() const { return m_key; }

 private:
  std::string m_key;
};

// An aspect container: one instance of each system class, keyed by name.
//
// Every `key` is optional; when it is none, the key is the simple (namespace-less) name of
// the type T written in the call — `AddAspect<BaseBattleLogic>(std::make_unique<Endless...>())`
// files the object under "BaseBattleLogic", found by `GetAspect<BaseBattleLogic>()` only.
// The key is a compile-time constant of the call's T, never the object's run-time class.
//
// The container owns its aspects; they live exactly as long as the container. Main thread
// only; aspects must not be added or removed during a lifecycle walk of the same container.
class IContainer {
 public:
  using Key = std::optional<std::string_view>;

  virtual ~IContainer() = default;

  // Creates a T with its default constructor and adds it as below. Returns it.
  template <typename T>
  T* AddAspect(Key key = std::nullopt) {
    return AddAspect<T>(std::make_unique<T>(), key);
  }

  // Adds `aspect` under `key` (default: the simple name of T), sets its Container to this
  // container and appends it to the aspect list. Returns it. Throws DuplicateAspectKeyError
  // naming the key when the key is taken (the aspect is destroyed, nothing is added) and
  // std::invalid_argument for a null aspect.
  template <typename T>
  T* AddAspect(std::unique_ptr<T> aspect, Key key = std::nullopt) {
    static_assert(std::is_base_of_v<IAspect, T>, "an aspect derives from IAspect (Aspect)");
    T* raw = aspect.get();
    AddAspectUnderKey(std::unique_ptr<IAspect>(std::move(aspect)), KeyFor<T>(key));
    return raw;
  }

  // The aspect under `key` (default: the simple name of T) as a T, or nullptr when the key is
  // absent. Throws AspectTypeError when the stored aspect is not a T.
  template <typename T>
  T* GetAspect(Key key = std::nullopt) const {
    // Systems look each other up every frame; the default-key answer is kept per type.
    struct Memo {
      const IContainer* container = nullptr;
      unsigned long revision = 0;
      T* found = nullptr;
    };
    static Memo memo;
    if (!key && memo.container == this && memo.revision == Revision()) return memo.found;
    T* found = LookUp<T>(KeyFor<T>(key));
    if (!key) memo = {this, Revision(), found};
    return found;
  }

 private:
  template <typename T>
  T* LookUp(std::string_view k) const {
    IAspect* found = FindAspect(k);
    if (found == nullptr) return nullptr;
    if constexpr (std::is_same_v<T, IAspect>) {
      return found;
    } else {
      T* typed = dynamic_cast<T*>(found);
      if (typed == nullptr) throw AspectTypeError(std::string(k), vornel::FullTypeName<T>());
      return typed;
    }
  }

 public:
  // Removes the key and the aspect's first occurrence in the list; false when the key is
  // absent. The removed aspect is kept alive (unlisted) until the container dies, and its
  // Container reference is left as it was. No lifecycle call is made.
  template <typename T>
  bool RemoveAspect(Key key = std::nullopt) {
    return RemoveAspectUnderKey(KeyFor<T>(key));
  }

  // The aspects in insertion order (read-only).
  virtual std::span<IAspect* const> Aspects() const = 0;

  // Moves on every add and remove (and when the container goes); never the same value twice
  // across containers. Lifecycle walks use it to catch changes made during a walk; look-ups
  // remember their answer for a (container, revision).
  virtual unsigned long Revision() const = 0;

  // The untyped operations behind the templates above.
  virtual void AddAspectUnderKey(std::unique_ptr<IAspect> aspect, std::string_view key) = 0;
  virtual IAspect* FindAspect(std::string_view key) const = 0;
  virtual bool RemoveAspectUnderKey(std::string_view key) = 0;

  // The key a call with type T and optional key uses.
  template <typename T>
  static constexpr std::string_view KeyFor(Key key) {
    return key ? *key : vornel::SimpleTypeName<T>();
  }
};

}  // namespace corvid::common::container
