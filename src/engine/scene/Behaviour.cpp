/*
 * Connects a behaviour's enabled flag and its routine calls to the lifecycle and the scheduler,
 * with itself as the routines' host.
 */
#include "engine/scene/Behaviour.h"

#include "engine/scene/LayoutVersion.h"

#include "engine/Log.h"
#include "engine/routines/RoutineScheduler.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Lifecycle.h"

namespace engine {

Behaviour::~Behaviour() {
  // Routine frames may refer to this behaviour, so they are ended before it is gone.
  RoutineScheduler::StopAll(*this);
  Lifecycle::OnDetached(*this);
}

void Behaviour::SetEnabled(bool enabled) {
  if (m_enabled == enabled) return;
  m_enabled = enabled;
  HierarchyVersion::Bump();
  if (enabled) {
    Lifecycle::ActivateBehaviour(*this);
  } else if (m_enabledState) {
    // Reached only after a delivered OnEnable; cleared first so a nested disable cannot deliver
    // OnDisable twice.
    m_enabledState = false;
    Lifecycle::SetCurrent(&GetGameObject(), "OnDisable");
    OnDisable();
  }
}

bool Behaviour::IsActiveAndEnabled() const {
  return m_enabled && m_awoken && GetGameObject().ActiveInHierarchy();
}

RoutineId Behaviour::StartRoutine(Routine routine) {
  if (!GetGameObject().ActiveInHierarchy()) {
    Log::Error("routine not started: object \"{}\" is inactive", Name());
    // The refused routine is destroyed with the parameter; it starts suspended, so none of its
    // body has run.
    return {};
  }
  return RoutineScheduler::Start(*this, std::move(routine));
}

void Behaviour::StopRoutine(RoutineId id) {
  RoutineScheduler::Stop(id, *this);
}

void Behaviour::StopAllRoutines() {
  RoutineScheduler::StopAll(*this);
}

}  // namespace engine
