#pragma once

#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

namespace engine {

// Delivery of events to handler components (as the pass-through view and the event
// system need it). Disabled behaviours and inactive objects get nothing.
class ExecuteEvents {
 public:
  // Whether `object` has a usable component implementing H.
  template <typename H>
  static bool CanHandle(const GameObject* object) {
    if (!object || object->IsDestroying() || !object->ActiveInHierarchy()) return false;
    for (const auto& c : object->Components()) {
      if (Usable(c.get()) && dynamic_cast<H*>(c.get())) return true;
    }
    return false;
  }

  // The nearest object, `object` itself or an ancestor, that can handle H; nullptr if none.
  template <typename H>
  static GameObject* GetEventHandler(GameObject* object) {
    for (GameObject* o = object; o; o = o->Parent()) {
      if (CanHandle<H>(o)) return o;
    }
    return nullptr;
  }

  // Calls `call(handler)` on every usable H of `object`. Returns whether any was called.
  // Components added or removed by a handler do not disturb the delivery.
  template <typename H, typename F>
  static bool Execute(GameObject* object, F&& call) {
    if (!CanHandle<H>(object)) return false;
    Handle<GameObject> guard(object);
    std::vector<Handle<Component>> targets;
    for (const auto& c : object->Components()) {
      if (Usable(c.get()) && dynamic_cast<H*>(c.get())) targets.emplace_back(c.get());
    }
    bool any = false;
    for (auto& h : targets) {
      Component* c = h.Get();
      if (!c || !Usable(c) || !guard.Get()) continue;
      call(*dynamic_cast<H*>(c));
      any = true;
    }
    return any;
  }

  // Execute on the handler found by GetEventHandler; returns the object that handled it.
  template <typename H, typename F>
  static GameObject* ExecuteHierarchy(GameObject* object, F&& call) {
    GameObject* target = GetEventHandler<H>(object);
    if (target) Execute<H>(target, call);
    return target;
  }

 private:
  static bool Usable(const Component* c) {
    if (!c || c->IsDestroying()) return false;
    if (auto* b = dynamic_cast<const Behaviour*>(c)) return b->Enabled();
    return true;
  }
};

}  // namespace engine
