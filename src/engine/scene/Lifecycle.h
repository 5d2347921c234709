#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Object.h"

namespace engine {

class Behaviour;
class Component;
class GameObject;

// The bookkeeping behind the behaviour lifecycle (order documented on Behaviour): the list of
// behaviours in the order they were added, deferred destruction, and the object whose code is
// running (for error reports). Used by the scene graph and the App; game code calls the
// GameObject/Behaviour/Object operations instead.
class Lifecycle {
 public:
  // Frame phases, driven by the App.
  static void BeginFrame();
  static void RunStarts();
  static void RunUpdates();
  static void RunLateUpdates();
  // Destroys what was marked (delayed destroys that are due included), runs scene loads,
  // and drops freed behaviours from the list.
  static void EndFrame();
  static bool InFrame() { return s_inFrame; }
  // Leaves a frame that failed half-way (the App, after an exception).
  static void AbortFrame();

  // The object whose callback is running, or null; and what it was doing ("Update", ...).
  static GameObject* CurrentObject();
  static const char* CurrentPhase() { return s_phase; }
  static void SetCurrent(GameObject* object, const char* phase);

  // Scene graph hooks.
  static void OnAttached(Behaviour& behaviour);
  static void OnDetached(Behaviour& behaviour);
  static void Activate(GameObject& object);
  static void Deactivate(GameObject& object);
  static void ActivateBehaviour(Behaviour& behaviour);
  static void MarkForDestroy(Object& object, float delaySeconds);
  // Runs OnDisable/OnDestroy over the tree now (children first) without freeing anything.
  static void TearDown(GameObject& object);
  static void TearDownComponent(Component& component);

  // Drops every list (tests; after SceneManager::Reset has freed the objects).
  static void Reset();
  static std::size_t BehaviourCount();

 private:
  static void Mark(Object& object);
  static void MarkTree(GameObject& object);
  static void CallStart(Behaviour& b);
  // The behaviours that may have code for a phase, in the order they were added; one that
  // turns out to keep the empty default leaves it.
  struct PhaseList {
    std::vector<Behaviour*> members;
    bool needsCompact;
  };
  static void RunPhase(int which, void (Behaviour::*call)(), bool Behaviour::*skip,
                       const char* phase);
  static void FlushDestroyed();
  static void Compact();

  struct Delayed {
    Handle<Object> object;
    double at = 0.0;
  };
  static inline std::vector<Behaviour*> s_behaviours;
  static inline PhaseList s_phases[2] = {};  // Update, LateUpdate
  static inline std::vector<Behaviour*> s_unstarted;  // in the order they were added
  // The HierarchyVersion at which a walk of s_unstarted found none due; until the scene's shape
  // changes or a behaviour wakes, the waiting ones (under closed screens) stay not due.
  static inline std::uint64_t s_startsSettledAt = 0;
  static inline std::vector<Handle<Object>> s_pending;
  static inline std::vector<Delayed> s_delayed;
  static inline bool s_inFrame = false;
  static inline bool s_needsCompact = false;
  static inline Handle<Object> s_current;
  static inline const char* s_phase = "";
};

}  // namespace engine
