#pragma once

#include <stdexcept>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TypeName.h"

namespace vornel {

// Thrown by SingleMono<T>::Instance when there is neither a T nor an object named after T.
class MissingInstanceError : public std::runtime_error {
 public:
  MissingInstanceError();
};

// A singleton behaviour that lives on a scene object. Instance(), when nothing live is cached:
// takes the first active T in the loaded scenes; failing that, attaches a new T to the active
// object named like T (its simple class name) and keeps that object across scene loads;
// failing that, throws MissingInstanceError ("缺少实例对象"). The cache is a weak handle, so a
// destroyed instance is looked up afresh rather than returned.
//
// Usage: `class MainMono : public SingleMono<MainMono> { ... };`
template <typename T>
class SingleMono : public engine::Behaviour {
 public:
  static T& Instance() {
    if (T* cached = Cached().Get(); cached != nullptr && !cached->IsDestroying()) return *cached;
    if (T* found = engine::GameObject::FindObjectOfType<T>()) {
      Cached() = found;
      return *found;
    }
    engine::GameObject* host = engine::GameObject::FindInScenes(engine::SimpleTypeName<T>());
    if (host == nullptr) throw MissingInstanceError();
    T& made = host->AddComponent<T>();
    engine::GameObject::DontDestroyOnLoad(host);
    Cached() = &made;
    return made;
  }

  // True when a live instance is cached (no search).
  static bool HasInstance() { return static_cast<bool>(Cached()); }
  // Forgets the cached instance (tests); the object itself is untouched.
  static void ResetInstance() { Cached().Reset(); }

 protected:
  SingleMono() = default;

 private:
  static engine::Handle<T>& Cached() {
    static engine::Handle<T> cached;
    return cached;
  }
};

}  // namespace vornel
