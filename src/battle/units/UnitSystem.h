#pragma once

#include "core/Aspect.h"
#include "core/IStart.h"
#include "core/IUnitResolver.h"
#include "core/IUpdate.h"
#include "core/IUpdateLogic.h"
#include "core/MessageDispatcher.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace vornel {

class Role;
class Unit;

// The battle's units: registration, look-up by UID, the per-frame updates and the late pass
// in which roles commit their property changes. Runs first in every logic frame. Owns the
// battle's message dispatcher, created on start.
//
// Units are not owned by the system: whoever creates a role (the spawn flow, a test) keeps it
// alive until it has been unregistered and purged at the next logic frame. A unit destroyed
// earlier takes itself out of the system.
class UnitSystem : public corvid::common::container::Aspect,
                   public corvid::common::structures::IStart,
                   public corvid::common::structures::IUpdate,
                   public corvid::common::structures::IUpdateLogic,
                   public corvid::AI::IUnitResolver {
 public:
  static constexpr int LOGIC_ORDER = 3;

  UnitSystem();
  ~UnitSystem() override;

  // Creates the dispatcher (a second start keeps the first one).
  void OnStart() override;
  // Update(deltaTime) of every listed unit, removed ones included; seconds.
  void OnUpdate(float deltaTime) override;
  // Walks the list: a removed unit gets Clear() and leaves the list, any other unit gets
  // UpdateLogic(deltaTime); ms.
  void OnUpdateLogic(int deltaTime) override;
  // LateUpdateLogic() of every listed unit not marked removed.
  void OnLateUpdateLogic() override;
  int LogicOrder() const override { return LOGIC_ORDER; }

  // Adds the unit to the id map and the end of the list. A UID already registered logs
  // "注册单位时已经存在相同的uid：<uid>" and ignores the newcomer.
  void RegisterEntity(Unit* unit);
  // Removes the unit from the id map and marks it removed; it leaves the list at the next
  // logic frame. Nothing for a unit that is not registered.
  void UnregisterEntity(Unit* unit);
  // Drops a unit that is being destroyed from the map and the list at once, so nothing keeps
  // a pointer to it (a unit destroyed without being unregistered first).
  void ForgetEntity(Unit* unit);
  Unit* GetEntityByID(int id) const;
  // The registered role with that UID, or nullptr (none, or not a role).
  Role* GetRoleByID(int id) const;
  const std::vector<Unit*>& AllEntities() const { return m_entities; }

  // Logic frames this system has run (the current one while it runs).
  int LogicFrame() const { return m_logicFrame; }
  // How much of the current logic frame `unit` has already lived through: the frame's ms
  // when its update has run in this frame and the frame is still running, else 0. Lets a
  // time measured across two units come out the same whichever of them updates first.
  int TimeAheadInFrame(const Unit& unit) const;

  // Null before OnStart.
  corvid::AI::MessageDispatcher* Dispatcher() const { return m_dispatcher.get(); }

  // IUnitResolver.
  corvid::AI::ITelegramReceiver* GetReceiverByID(int uid) override;
  std::size_t ReceiverCount() const override { return m_entities.size(); }
  corvid::AI::ITelegramReceiver* ReceiverAt(std::size_t index) override;
  std::size_t BroadcastCount(int msg) override;
  // A listed unit's answers to MayReactTo changed (a role got a brain).
  void ReceiversChanged() { ++m_entitiesVersion; }
  corvid::AI::ITelegramReceiver* BroadcastAt(int msg, std::size_t index) override;

 private:
  // The update list without the units that cannot react to one telegram id, rebuilt when the
  // list changes.
  struct BroadcastList {
    int msg = 0;
    std::uint64_t at = 0;  // m_entitiesVersion it was built at
    std::vector<Unit*> units;
  };
  BroadcastList& BroadcastListOf(int msg);
  void EntitiesChanged() { ++m_entitiesVersion; }

  std::vector<BroadcastList> m_broadcastLists;
  std::size_t m_lastBroadcast = 0;  // the list asked for last
  std::uint64_t m_entitiesVersion = 1;
  std::unique_ptr<corvid::AI::MessageDispatcher> m_dispatcher;
  std::unordered_map<int, Unit*> m_id2Entity;
  std::vector<Unit*> m_entities;
  int m_logicFrame = 0;
  int m_frameTime = 0;
  bool m_inLogicFrame = false;
};

}  // namespace vornel
