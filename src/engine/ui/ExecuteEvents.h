#pragma once

#include <array>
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
      if (Usable(c.get()) && ComponentCast<H>(c.get())) return true;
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
    // The handlers are noted first (a few inline, more on the heap) so that changes made
    // by one handler do not disturb the delivery to the others.
    constexpr std::size_t kInline = 8;
    std::array<Handle<Component>, kInline> inlineTargets;
    std::vector<Handle<Component>> moreTargets;
    std::size_t count = 0;
    for (const auto& c : object->Components()) {
      if (!Usable(c.get()) || !ComponentCast<H>(c.get())) continue;
      if (count < kInline)
        inlineTargets[count] = c.get();
      else
        moreTargets.emplace_back(c.get());
      ++count;
    }
    bool any = false;
    for (std::size_t i = 0; i < count; ++i) {
      Component* c = i < kInline ? inlineTargets[i].Get() : moreTargets[i - kInline].Get();
      if (!c || !Usable(c) || !guard.Get()) continue;
      call(*ComponentCast<H>(c));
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
    if (auto* b = ComponentCast<const Behaviour>(c)) return b->Enabled();
    return true;
  }
};

}  // namespace engine
