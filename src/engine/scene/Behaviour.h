#pragma once

#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"

namespace engine {

// A component with lifecycle calls. The order is fixed:
//   Awake      once, when the behaviour is first on an object that is active in the hierarchy
//              of a loaded scene (at AddComponent, or later at activation / scene activation);
//   OnEnable   after Awake, and each time it becomes enabled and active again;
//   Start      once, before its first Update: at the start of the Update phase of the first
//              frame in which it is active and enabled (all pending Starts run, in the order the
//              behaviours were added, before any Update of that frame);
//   Update     each frame while active and enabled, in the order the behaviours were added;
//   (routines advance here, then tweens)
//   LateUpdate each frame, same order;
//   OnDisable  when disabled, deactivated or destroyed while enabled and active;
//   OnDestroy  at the end of the frame in which it (or its object) was destroyed, if it awoke.
// Activation walks an object tree parent first, children in order; deactivation and
// destruction walk it children first, last child first. Components of one object are called
// in the order they were added (reversed when walking children first). Behaviours added while
// a phase runs join from the next phase. A behaviour marked for destruction gets no more
// Update or LateUpdate calls.
class Behaviour : public Component {
 public:
  ~Behaviour() override;

  bool Enabled() const { return m_enabled; }
  void SetEnabled(bool enabled);
  // Enabled, awake and on an object active in its hierarchy.
  bool IsActiveAndEnabled() const;

  // Runs the routine up to its first wait and keeps advancing it once per frame until it ends,
  // is stopped, or this object is destroyed or deactivated. Refused (logged, returns none) when
  // the object is inactive.
  RoutineId StartRoutine(Routine routine);
  // Stops one of this behaviour's routines; ids of other hosts are ignored.
  void StopRoutine(RoutineId id);
  void StopAllRoutines();

 protected:
  Behaviour() = default;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // The empty defaults note that the class has none, so the frame phases stop calling them.
  virtual void Update() { m_noUpdate = true; }
  virtual void LateUpdate() { m_noLateUpdate = true; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 private:
  friend class Lifecycle;
  bool m_enabled = true;
  bool m_awoken = false;
  bool m_enabledState = false;  // OnEnable delivered without a matching OnDisable
  bool m_started = false;
  bool m_destroyCalled = false;
  bool m_noUpdate = false;      // the class keeps the empty Update
  bool m_noLateUpdate = false;  // the class keeps the empty LateUpdate
  std::uint32_t m_listIndex = UINT32_MAX;  // place in the lifecycle's behaviour list
  // Places in the lifecycle's Update and LateUpdate lists (UINT32_MAX: not in it).
  std::uint32_t m_phaseIndex[2] = {UINT32_MAX, UINT32_MAX};
  std::uint32_t m_startIndex = UINT32_MAX;  // place in the list of those not started yet
};

}  // namespace engine
