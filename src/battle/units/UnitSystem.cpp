/*
 * Keeps the battle's units in a map for look-up by UID and in a list that sets the update order.
 * Unregistering takes a unit out of the map at once but leaves it in the list, marked, until
 * OnUpdateLogic purges it. Adding to or erasing from the list raises m_entitiesVersion, which
 * makes BroadcastListOf rebuild its cached lists. The resolver methods serve receivers from the
 * map, the list or those caches.
 */
#include "battle/units/UnitSystem.h"

#include "battle/units/Role.h"
#include "battle/units/Unit.h"
#include "engine/Log.h"

#include <algorithm>

namespace vornel {

UnitSystem::UnitSystem() = default;

UnitSystem::~UnitSystem() {
  // Units outlive nothing of ours: forget the back-references they hold.
  for (Unit* unit : m_entities) {
    if (unit->System() == this) unit->SetSystem(nullptr);
  }
}

void UnitSystem::OnStart() {
  // Observers are registered with this object, so replacing it on a second start would lose them.
  if (!m_dispatcher) m_dispatcher = std::make_unique<corvid::AI::MessageDispatcher>(*this);
}

void UnitSystem::OnUpdate(float deltaTime) {
  // By index: an update may register a unit.
  for (std::size_t i = 0; i < m_entities.size(); ++i) m_entities[i]->Update(deltaTime);
}

void UnitSystem::OnUpdateLogic(int deltaTime) {
  ++m_logicFrame;
  m_frameTime = deltaTime;
  m_inLogicFrame = true;
  std::size_t i = 0;
  while (i < m_entities.size()) {
    Unit* unit = m_entities[i];
    if (unit->IsRemoved) {
      // The index stays put after the erase, because the next unit has moved into this slot.
      m_entities.erase(m_entities.begin() + static_cast<std::ptrdiff_t>(i));
      EntitiesChanged();
      unit->Clear();
      continue;
    }
    // Stamped before the update, so TimeAheadInFrame already counts this frame while the unit's
    // own UpdateLogic runs. In a 33 ms frame it gives 33 for this unit and 0 for those still
    // waiting further down the list.
    unit->LogicFrameUpdated = m_logicFrame;
    unit->UpdateLogic(deltaTime);
    ++i;
  }
}

int UnitSystem::TimeAheadInFrame(const Unit& unit) const {
  return m_inLogicFrame && unit.LogicFrameUpdated == m_logicFrame ? m_frameTime : 0;
}

void UnitSystem::OnLateUpdateLogic() {
  m_inLogicFrame = false;
  for (std::size_t i = 0; i < m_entities.size(); ++i) {
    if (!m_entities[i]->IsRemoved) m_entities[i]->LateUpdateLogic();
  }
}

void UnitSystem::RegisterEntity(Unit* unit) {
  if (unit == nullptr) return;
  if (m_id2Entity.contains(unit->UID)) {
    engine::Log::Error("注册单位时已经存在相同的uid：{}", unit->UID);
    return;
  }
  m_id2Entity.emplace(unit->UID, unit);
  unit->SetSystem(this);
  // Registered again before its purge: it keeps its place instead of being listed twice.
  if (unit->IsRemoved &&
      std::find(m_entities.begin(), m_entities.end(), unit) != m_entities.end()) {
    unit->IsRemoved = false;
    return;
  }
  m_entities.push_back(unit);
  EntitiesChanged();
}

void UnitSystem::ForgetEntity(Unit* unit) {
  if (unit == nullptr) return;
  const auto found = m_id2Entity.find(unit->UID);
  // The pointer is compared as well, so a unit refused for a duplicate UID cannot evict the one
  // registered under it.
  if (found != m_id2Entity.end() && found->second == unit) m_id2Entity.erase(found);
  if (std::erase(m_entities, unit) > 0) EntitiesChanged();
}

void UnitSystem::UnregisterEntity(Unit* unit) {
  if (unit == nullptr) return;
  const auto found = m_id2Entity.find(unit->UID);
  if (found == m_id2Entity.end() || found->second != unit) return;
  m_id2Entity.erase(found);
  // The list itself is not touched here, so a walk in progress keeps its indexes; the mark alone
  // leads to the purge.
  unit->IsRemoved = true;
}

Unit* UnitSystem::GetEntityByID(int id) const {
  const auto found = m_id2Entity.find(id);
  return found == m_id2Entity.end() ? nullptr : found->second;
}

Role* UnitSystem::GetRoleByID(int id) const {
  return dynamic_cast<Role*>(GetEntityByID(id));
}

corvid::AI::ITelegramReceiver* UnitSystem::GetReceiverByID(int uid) {
  return GetEntityByID(uid);
}

corvid::AI::ITelegramReceiver* UnitSystem::ReceiverAt(std::size_t index) {
  return index < m_entities.size() ? m_entities[index] : nullptr;
}

UnitSystem::BroadcastList& UnitSystem::BroadcastListOf(int msg) {
  // A delivery asks for the same list at every step; few ids are ever sent to all units, so
  // the others are found in a short search.
  if (m_lastBroadcast < m_broadcastLists.size()) {
    BroadcastList& last = m_broadcastLists[m_lastBroadcast];
    if (last.msg == msg && last.at == m_entitiesVersion) return last;
  }
  m_lastBroadcast = 0;
  while (m_lastBroadcast < m_broadcastLists.size() &&
         m_broadcastLists[m_lastBroadcast].msg != msg) {
    ++m_lastBroadcast;
  }
  // Version 0 is below the starting value of m_entitiesVersion, so a new entry is filled just
  // below. The push may move the vector, so a reference returned earlier must not be kept across
  // calls.
  if (m_lastBroadcast == m_broadcastLists.size()) m_broadcastLists.push_back({msg, 0, {}});
  BroadcastList* list = &m_broadcastLists[m_lastBroadcast];
  if (list->at != m_entitiesVersion) {
    list->units.clear();
    for (Unit* unit : m_entities) {
      if (unit->MayReactTo(msg)) list->units.push_back(unit);
    }
    list->at = m_entitiesVersion;
  }
  return *list;
}

std::size_t UnitSystem::BroadcastCount(int msg) {
  return BroadcastListOf(msg).units.size();
}

corvid::AI::ITelegramReceiver* UnitSystem::BroadcastAt(int msg, std::size_t index) {
  const BroadcastList& list = BroadcastListOf(msg);
  // The list may have shrunk since BroadcastCount was asked, so an index past the end gives null.
  return index < list.units.size() ? list.units[index] : nullptr;
}

}  // namespace vornel
