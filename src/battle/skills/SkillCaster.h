#pragma once

#include "battle/skills/SkillCastData.h"
#include "battle/skills/SkillTypeExtensions.h"

namespace vornel {

class Role;
class SkillHandler;
class SkillSystem;

// A role's casts: the current one and one queued request. A request waits at most
// QueueExpiry ms for the role's global state to start it (on MSG_SKILL_CHECK); the states
// carry the started cast through its phases and end it. Times in ms of logic time.
class SkillCaster {
 public:
  static constexpr int QueueExpiry = 500;  // ms a queued cast waits before it is dropped

  explicit SkillCaster(Role* owner);
  ~SkillCaster();
  SkillCaster(const SkillCaster&) = delete;
  SkillCaster& operator=(const SkillCaster&) = delete;

  // Queues a cast: releases a held current cast first, sets the queued cast up, starts the
  // 500 ms expiry, sends MSG_SKILL_CHECK from the owner to itself, CastTime = 0. An unknown
  // skill id logs an error naming it and queues nothing.
  void UseSkill(int skillID, int targetUID);
  // Moves the queued cast into the current one (cancelling an unfinished current cast, whose
  // handler goes back without end telegrams). False when nothing is queued.
  bool CheckSkill();
  // Drops a queued held cast, then sends MSG_SKILL_END_CHARGE from the owner to itself.
  void EndCharge();
  // Ends the current cast: nothing without a handler; else the handler goes back to the pool
  // (OnExit), and unless `reason` is cancel the block/charge end telegrams go to all units and
  // the cast is cleared. CastTime = 0.
  void EndCast(EndCastReason reason);
  // Queue expiry, then CastTime upkeep.
  void UpdateLogic(int deltaTime);

  Role* Owner() const { return m_owner; }
  SkillCastData& Current() { return m_skillCastData; }
  SkillCastData& Queued() { return m_nextSkillCastData; }
  int QueueTimer() const { return m_nextSkillCastTimer; }

  Role* m_owner;
  SkillCastData m_skillCastData;
  SkillCastData m_nextSkillCastData;
  int m_nextSkillCastTimer = 0;
  vornel::SkillHandler* SkillHandler = nullptr;
  int CastTime = 0;

 private:
  vornel::SkillSystem* SkillSys() const;
};

}  // namespace vornel
