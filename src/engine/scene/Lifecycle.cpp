/*
 * Runs behaviour callbacks and frees destroyed scene objects at a point where no walk over
 * behaviours can be upset. OnAttached enters a behaviour in flat lists and stores its slot numbers
 * in it; RunStarts and then the two phases walk those lists and skip whatever is dead, inactive or
 * not yet started. Destruction has two steps: MarkForDestroy flags objects and queues handles, and
 * EndFrame tears them down and frees them. Slots emptied meanwhile hold null, so positions stay
 * put during a phase, and Compact closes the gaps last.
 */
#include "engine/scene/Lifecycle.h"

#include "engine/scene/LayoutVersion.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/routines/RoutineScheduler.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/Time.h"

namespace engine {

namespace {

// Either mark counts, since a component can be marked by itself while its object lives on.
bool Dead(const Behaviour& b) {
  return b.IsDestroying() || b.GetGameObject().IsDestroying();
}

}  // namespace

// The object stays in the tree until the flush, so the version must move here for cached look-ups
// to stop returning it.
void Lifecycle::Mark(Object& o) {
  o.m_destroying = true;
  HierarchyVersion::Bump();
}

void Lifecycle::MarkTree(GameObject& object) {
  Mark(object);
  for (const auto& c : object.m_components) Mark(*c);
  for (const auto& child : object.m_children) MarkTree(*child);
}

// The downcast holds because SetCurrent, the one place that stores a target, takes a GameObject.
// The handle gives null once that object is freed.
GameObject* Lifecycle::CurrentObject() {
  return static_cast<GameObject*>(s_current.Get());
}

// Only the pointer to the phase text is kept, so pass a string literal or something that lives as
// long.
void Lifecycle::SetCurrent(GameObject* object, const char* phase) {
  s_current = object;
  s_phase = phase;
}

void Lifecycle::BeginFrame() {
  s_inFrame = true;
}

// Pending and delayed destroys are left queued, so the next EndFrame still handles them.
void Lifecycle::AbortFrame() {
  s_inFrame = false;
  SetCurrent(nullptr, "");
}

void Lifecycle::CallStart(Behaviour& b) {
  // Set before the call, so a Start that throws is not run a second time.
  b.m_started = true;
  SetCurrent(&b.GetGameObject(), "Start");
  b.Start();
}

void Lifecycle::RunStarts() {
  // Starts may add behaviours whose Start is also due this frame: walk the growing list of
  // those not started yet, then drop the ones that started.
  if (s_startsSettledAt == HierarchyVersion::Now()) return;
  bool started = false;
  // Index and size are read afresh each turn because a Start that adds a behaviour can reallocate
  // the vector.
  for (std::size_t i = 0; i < s_unstarted.size(); ++i) {
    Behaviour* b = s_unstarted[i];
    // Most waiting ones have never been active: their own flags tell, without their object.
    if (b == nullptr || b->m_started || !b->m_enabled || !b->m_awoken) continue;
    if (Dead(*b) || !b->IsActiveAndEnabled()) continue;
    CallStart(*b);
    started = true;
  }
  if (!started) {
    s_startsSettledAt = HierarchyVersion::Now();  // no call ran: nothing changed during the walk
    return;
  }
  // Closes the gaps in place and keeps the order: with [A started, B waiting, null, C waiting], B
  // moves to slot 0, C to slot 1, and the size becomes 2.
  std::size_t keep = 0;
  for (Behaviour* b : s_unstarted) {
    if (b == nullptr) continue;
    if (b->m_started) {
      b->m_startIndex = UINT32_MAX;
      continue;
    }
    b->m_startIndex = static_cast<std::uint32_t>(keep);
    s_unstarted[keep++] = b;
  }
  s_unstarted.resize(keep);
}

void Lifecycle::RunPhase(int which, void (Behaviour::*call)(), bool Behaviour::*skip,
                         const char* phase) {
  // Behaviours added during the walk join from the next phase. Most behaviours (graphics,
  // canvases, layout) have no code for a phase; after one call they leave its list.
  PhaseList& list = s_phases[which];
  // The size is taken once, which keeps newcomers out of this walk. Slots are still read through
  // the vector, as an addition may move its storage.
  const std::size_t count = list.members.size();
  for (std::size_t i = 0; i < count; ++i) {
    Behaviour* b = list.members[i];
    if (b == nullptr || !b->m_started || Dead(*b) || !b->IsActiveAndEnabled()) continue;
    SetCurrent(&b->GetGameObject(), phase);
    (b->*call)();
    // A behaviour freed by its own call has already left the list (its destructor detaches).
    if (list.members[i] == b && b->*skip) {
      list.members[i] = nullptr;
      b->m_phaseIndex[which] = UINT32_MAX;
      list.needsCompact = true;
    }
  }
  SetCurrent(nullptr, "");
}

void Lifecycle::RunUpdates() {
  RunPhase(0, &Behaviour::Update, &Behaviour::m_noUpdate, "Update");
}

void Lifecycle::RunLateUpdates() {
  RunPhase(1, &Behaviour::LateUpdate, &Behaviour::m_noLateUpdate, "LateUpdate");
}

void Lifecycle::EndFrame() {
  // Delayed destroys that are due join this frame's destruction, in the order they were asked.
  const double now = Time::ElapsedTime();
  // Filters the list in place. Marking with zero delay never appends to s_delayed, so the
  // reference d stays valid across the call.
  std::size_t keep = 0;
  for (std::size_t i = 0; i < s_delayed.size(); ++i) {
    Delayed& d = s_delayed[i];
    Object* object = d.object.Get();
    if (object == nullptr) continue;
    if (d.at <= now) {
      MarkForDestroy(*object, 0.0f);
    } else {
      s_delayed[keep++] = d;
    }
  }
  s_delayed.resize(keep);

  // Flushed before scene loads run, and again after them so that objects marked during the loads
  // go in this frame too. Compact must follow both, since freeing behaviours empties slots.
  FlushDestroyed();
  SceneManager::EndOfFrame();
  FlushDestroyed();
  Compact();
  SetCurrent(nullptr, "");
  s_inFrame = false;
}

void Lifecycle::OnAttached(Behaviour& b) {
  b.m_listIndex = static_cast<std::uint32_t>(s_behaviours.size());
  s_behaviours.push_back(&b);
  for (int which = 0; which < 2; ++which) {
    b.m_phaseIndex[which] = static_cast<std::uint32_t>(s_phases[which].members.size());
    s_phases[which].members.push_back(&b);
  }
  b.m_startIndex = static_cast<std::uint32_t>(s_unstarted.size());
  s_unstarted.push_back(&b);
  // Comes last: Awake can run inside this call, and by then the behaviour must be findable in its
  // lists.
  ActivateBehaviour(b);
}

void Lifecycle::OnDetached(Behaviour& b) {
  // The slot is nulled rather than erased, because a phase may be walking the list and the other
  // stored indices must stay true. Comparing the slot with &b rejects an index that no longer
  // belongs to this behaviour.
  if (b.m_listIndex < s_behaviours.size() && s_behaviours[b.m_listIndex] == &b) {
    s_behaviours[b.m_listIndex] = nullptr;
    s_needsCompact = true;
  }
  b.m_listIndex = UINT32_MAX;
  for (int which = 0; which < 2; ++which) {
    PhaseList& list = s_phases[which];
    const std::uint32_t at = b.m_phaseIndex[which];
    if (at < list.members.size() && list.members[at] == &b) {
      list.members[at] = nullptr;
      list.needsCompact = true;
    }
    b.m_phaseIndex[which] = UINT32_MAX;
  }
  if (b.m_startIndex < s_unstarted.size() && s_unstarted[b.m_startIndex] == &b) {
    s_unstarted[b.m_startIndex] = nullptr;
  }
  b.m_startIndex = UINT32_MAX;
}

void Lifecycle::ActivateBehaviour(Behaviour& b) {
  // The version counter starts at 1 and only grows, so 0 never matches it and the next RunStarts
  // must walk the list.
  s_startsSettledAt = 0;
  GameObject& object = b.GetGameObject();
  if (Dead(b) || !object.ActiveInHierarchy()) return;
  // Awake does not depend on m_enabled: a disabled behaviour on an active object still wakes,
  // once. The flag is set first so that a nested activation cannot repeat the call.
  if (!b.m_awoken) {
    b.m_awoken = true;
    SetCurrent(&object, "Awake");
    b.Awake();
  }
  // Awake may have disabled it, deactivated the object or destroyed it.
  if (b.m_enabled && !b.m_enabledState && !Dead(b) && object.ActiveInHierarchy()) {
    b.m_enabledState = true;
    SetCurrent(&object, "OnEnable");
    b.OnEnable();
  }
}

void Lifecycle::Activate(GameObject& object) {
  if (!object.ActiveInHierarchy()) return;
  // By index: callbacks may add components and children, which are then visited too.
  for (std::size_t i = 0; i < object.m_components.size(); ++i) {
    if (auto* b = ComponentCast<Behaviour>(object.m_components[i].get())) ActivateBehaviour(*b);
    // A callback may have switched the object off; going on would enable behaviours under an
    // inactive parent.
    if (!object.ActiveInHierarchy()) return;
  }
  for (std::size_t i = 0; i < object.m_children.size(); ++i) {
    GameObject& child = *object.m_children[i];
    if (child.m_activeSelf) Activate(child);
    if (!object.ActiveInHierarchy()) return;
  }
}

// Mirrors Activate backwards: last child first, then components from last to first. The repeated
// bounds checks cover callbacks that shorten a list.
void Lifecycle::Deactivate(GameObject& object) {
  for (std::size_t i = object.m_children.size(); i-- > 0;) {
    if (i >= object.m_children.size()) continue;
    GameObject& child = *object.m_children[i];
    if (child.m_activeSelf) Deactivate(child);
  }
  for (std::size_t i = object.m_components.size(); i-- > 0;) {
    if (i >= object.m_components.size()) continue;
    auto* b = ComponentCast<Behaviour>(object.m_components[i].get());
    if (b == nullptr) continue;
    // Routines stop even for a behaviour that is not enabled, and before OnDisable runs.
    RoutineScheduler::StopAll(*b);
    if (b->m_enabledState) {
      b->m_enabledState = false;
      SetCurrent(&object, "OnDisable");
      b->OnDisable();
    }
  }
}

void Lifecycle::MarkForDestroy(Object& object, float delaySeconds) {
  if (object.IsDestroying()) return;
  if (delaySeconds > 0.0f) {
    // Nothing is marked yet, so the object keeps running. A delay of 2 asked at time 10 is stored
    // as 12 and taken by the first EndFrame at or after that time.
    s_delayed.push_back({Handle<Object>(&object), Time::ElapsedTime() + delaySeconds});
    return;
  }
  if (auto* go = dynamic_cast<GameObject*>(&object)) {
    // The whole tree is marked at once, so descendants get no further updates this frame, but only
    // its top is queued because freeing that takes the rest along.
    MarkTree(*go);
  } else if (auto* component = dynamic_cast<Component*>(&object)) {
    if (&component->GetGameObject().GetTransform() == component) {
      Log::Error("cannot destroy the Transform of \"{}\"; destroy the object instead",
                 component->Name());
      return;
    }
    Mark(*component);
  }
  s_pending.push_back(Handle<Object>(&object));
}

void Lifecycle::TearDownComponent(Component& component) {
  auto* b = dynamic_cast<Behaviour*>(&component);
  if (b == nullptr) return;
  RoutineScheduler::StopAll(*b);
  GameObject* object = &component.GetGameObject();
  if (b->m_enabledState) {
    b->m_enabledState = false;
    SetCurrent(object, "OnDisable");
    b->OnDisable();
  }
  // A behaviour that never woke gets no OnDestroy. The two flags make a repeated teardown
  // harmless.
  if (b->m_awoken && !b->m_destroyCalled) {
    b->m_destroyCalled = true;
    SetCurrent(object, "OnDestroy");
    b->OnDestroy();
  }
}

void Lifecycle::TearDown(GameObject& object) {
  for (std::size_t i = object.m_children.size(); i-- > 0;) {
    if (i < object.m_children.size()) TearDown(*object.m_children[i]);
  }
  for (std::size_t i = object.m_components.size(); i-- > 0;) {
    if (i < object.m_components.size()) TearDownComponent(*object.m_components[i]);
  }
}

void Lifecycle::FlushDestroyed() {
  // OnDestroy may destroy more: the list grows while it is walked.
  for (std::size_t i = 0; i < s_pending.size(); ++i) {
    Object* object = s_pending[i].Get();
    if (object == nullptr) continue;  // went with an ancestor
    if (auto* go = dynamic_cast<GameObject*>(object)) {
      TearDown(*go);
      Handle<GameObject> still(go);
      // DetachSelf hands over ownership, and the reset then frees the object with its children and
      // components.
      if (still) go->DetachSelf().reset();
    } else if (auto* component = dynamic_cast<Component*>(object)) {
      TearDownComponent(*component);
      if (Handle<Component>(component)) {
        auto& list = component->GetGameObject().m_components;
        auto it = std::find_if(list.begin(), list.end(),
                               [&](const auto& c) { return c.get() == component; });
        if (it != list.end()) list.erase(it);
      }
    }
  }
  s_pending.clear();
}

// Must not run during a walk, as it shifts slots. In [A, null, C], C moves from slot 2 to 1 and
// its stored index is rewritten to match.
void Lifecycle::Compact() {
  for (int which = 0; which < 2; ++which) {
    PhaseList& list = s_phases[which];
    if (!list.needsCompact) continue;
    std::size_t keep = 0;
    for (Behaviour* b : list.members) {
      if (b == nullptr) continue;
      b->m_phaseIndex[which] = static_cast<std::uint32_t>(keep);
      list.members[keep++] = b;
    }
    list.members.resize(keep);
    list.needsCompact = false;
  }
  if (!s_needsCompact) return;
  std::size_t keep = 0;
  for (Behaviour* b : s_behaviours) {
    if (b == nullptr) continue;
    b->m_listIndex = static_cast<std::uint32_t>(keep);
    s_behaviours[keep++] = b;
  }
  s_behaviours.resize(keep);
  s_needsCompact = false;
}

void Lifecycle::Reset() {
  s_behaviours.clear();
  s_unstarted.clear();
  s_startsSettledAt = 0;
  for (PhaseList& list : s_phases) {
    list.members.clear();
    list.needsCompact = false;
  }
  s_pending.clear();
  s_delayed.clear();
  s_inFrame = false;
  s_needsCompact = false;
  s_current.Reset();
  s_phase = "";
}

// Counts non-null slots, since the list can hold gaps until the next Compact.
std::size_t Lifecycle::BehaviourCount() {
  return static_cast<std::size_t>(
      std::count_if(s_behaviours.begin(), s_behaviours.end(), [](Behaviour* b) { return b; }));
}

}  // namespace engine
