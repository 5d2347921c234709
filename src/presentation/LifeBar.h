#pragma once

#include <string>

#include "core/ObjectRef.h"
#include "engine/scene/Object.h"

namespace corvid::common::container {
class IContainer;
}

namespace vornel {

class HPBarInfo;
class HPBarInfoPlayer;
class MsgData;
class Role;

// Connects one role's health, poise and status notifications to its bar: a floating item of
// the information screen for an enemy, the battle state screen's fixed bar for the player
// (a floating player bar when no screen holds one).
class LifeBar {
 public:
  LifeBar(Role& owner, const corvid::common::container::IContainer* battle);
  ~LifeBar();
  LifeBar(const LifeBar&) = delete;
  LifeBar& operator=(const LifeBar&) = delete;

  // Observes the owner, picks the bar, names it (enemy) or shows the run level (player) and
  // shows the current health and poise.
  void CreateLifeBar();
  // Stops every observation and removes the bar. Safe to call twice, and after the owner
  // left its battle (then only what does not go through the owner is undone).
  void DestroyLifeBar();

  HPBarInfo* Info() const { return m_lifeBarInfo.Get(); }
  Role& Owner() const { return m_owner; }

  void OnHpChange(int sender, ObjectRef payload);
  void OnPoiseChange(int sender, ObjectRef payload);
  void OnAttackDelay(int sender, ObjectRef payload);
  void OnStunDelay(int sender, ObjectRef payload);
  void OnStun(int sender, ObjectRef payload);
  void ExpMsg(MsgData& msg);
  void LvMsg(MsgData& msg);

 private:
  void Observe(bool on);
  void ObserveUnit(bool on);
  void ObserveBus(bool on);
  // Whether the owner is still the role registered under its UID in this battle (read
  // without touching the owner, which may be gone).
  bool OwnerRegistered() const;
  void RemoveBar();
  HPBarInfoPlayer* FixedPlayerBar() const;
  std::string EnemyName() const;

  Role& m_owner;
  const int m_uid;
  const bool m_isPlayer;
  const corvid::common::container::IContainer* m_battle;
  bool m_busObserving = false;
  engine::Handle<HPBarInfo> m_lifeBarInfo;
  bool m_observing = false;
  bool m_floating = false;
};

}  // namespace vornel
