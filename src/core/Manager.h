#pragma once

#include "core/Singleton.h"

namespace engine {
class Behaviour;
}

namespace vornel {

// Base of every service singleton: a Singleton<T> with one overridable
// operation. `InitializeManager(host)` is called once at boot by GameBase in a fixed
// order; `host` is the root scene behaviour, through which a manager can attach objects to the
// persistent scene root or run timed routines. The base version does nothing.
template <typename T>
class Manager : public Singleton<T> {
 public:
  virtual void InitializeManager(engine::Behaviour* host) { (void)host; }

 protected:
  Manager() = default;
  ~Manager() override = default;
};

}  // namespace vornel
