/*
 * Hands each scene object a numbered slot with a generation count, and turns such a pair back into
 * a pointer while the object lives.
 */
#include "engine/scene/Object.h"

#include "engine/scene/LayoutVersion.h"

#include <vector>

#include "engine/scene/Lifecycle.h"

namespace engine {

namespace {

struct Slot {
  Object* object = nullptr;
  std::uint32_t generation = 1;
};

// Slot 0 is never handed out, so a zeroed handle is always empty.
std::vector<Slot>& Slots() {
  static std::vector<Slot> slots(1);
  return slots;
}

std::vector<std::uint32_t>& FreeSlots() {
  static std::vector<std::uint32_t> free;
  return free;
}

}  // namespace

Object::Object() {
  HierarchyVersion::Bump();
  auto& slots = Slots();
  auto& free = FreeSlots();
  if (free.empty()) {
    m_slot = static_cast<std::uint32_t>(slots.size());
    slots.push_back({});
  } else {
    m_slot = free.back();
    free.pop_back();
  }
  slots[m_slot].object = this;
  m_generation = slots[m_slot].generation;
}

// Runs after the derived destructors, so handles still resolve during those. Raising the
// generation before the slot is reused makes old handles miss: after {5, 1} is freed, the next
// object in slot 5 gets {5, 2}.
Object::~Object() {
  HierarchyVersion::Bump();
  auto& slot = Slots()[m_slot];
  slot.object = nullptr;
  ++slot.generation;
  if (slot.generation == 0) slot.generation = 1;  // never match a zeroed handle
  FreeSlots().push_back(m_slot);
}

Object* Object::Resolve(std::uint32_t index, std::uint32_t generation) {
  const auto& slots = Slots();
  if (index >= slots.size()) return nullptr;
  const Slot& slot = slots[index];
  return slot.generation == generation ? slot.object : nullptr;
}

// Same as a delay of zero; MarkForDestroy takes a reference, so null has to stop here.
void Object::Destroy(Object* object) {
  if (object != nullptr) Lifecycle::MarkForDestroy(*object, 0.0f);
}

void Object::Destroy(Object* object, float delaySeconds) {
  if (object != nullptr) Lifecycle::MarkForDestroy(*object, delaySeconds);
}

}  // namespace engine
