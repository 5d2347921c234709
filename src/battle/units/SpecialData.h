#pragma once

#include "core/ObjectRef.h"

namespace vornel {

class Role;

// A role's timers (all ms of logic time, all 0 at construction) and the two observers that
// turn committed changes into a death or a break.
class SpecialData {
 public:
  static constexpr int PoiseRecoverDelay = 2000;  // ms without poise damage before recovery
  static constexpr int PoiseRecoverSpeed = 4;     // per cent of maximum poise per second

  explicit SpecialData(Role* owner) : m_owner(owner) {}
  SpecialData(const SpecialData&) = delete;
  SpecialData& operator=(const SpecialData&) = delete;
  ~SpecialData();

  // Poise recovery, once per logic frame: while the delay runs it counts down; then the
  // accumulator fills and, once it holds 1000 / (max x 4 / 100) ms, one point is requested.
  // At most one point per frame; no recovery at all when max x 4 < 100.
  void UpdateLogic(int deltaTime);

  // Subscribes the death and break observers to the owner's own "1.d" and "5.d" (done when
  // the model is set up). Twice is harmless. Needs the owner registered with a unit system.
  void Subscribe();
  void Unsubscribe();
  bool IsSubscribed() const { return m_subscribed; }

  // Health notification: with committed health <= 0, logs "目标死亡" and submits a DeadAction
  // for the owner (the owner as sender), on every such notification.
  void OnHealthChange(int sender, ObjectRef payload);
  // Poise notification: with committed poise <= 0, sends MSG_ROLE_BREAK from the owner to
  // itself.
  void OnPoiseChange(int sender, ObjectRef payload);

  Role* m_owner;
  int m_staggerTimer = 0;       // ms left of the current stagger or stun
  int m_poiseRecoverCache = 0;  // ms accumulated towards the next poise point
  int m_poiseRecoverTimer = 0;  // ms left before poise starts to recover
  int m_deadReapTimer = 0;      // ms of the dead state

 private:
  bool m_subscribed = false;
};

}  // namespace vornel
