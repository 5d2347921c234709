#pragma once

#include "core/Aspect.h"
#include "core/IDestroy.h"
#include "core/IStart.h"
#include "core/ObjectRef.h"

namespace marrowKite::battle {
struct DamageAction;
}

namespace vornel {

class Role;
class UnitSystem;

// Turns damage and poise-damage actions into pending health and poise changes.
class DamageSystem : public corvid::common::container::Aspect,
                     public corvid::common::structures::IStart,
                     public corvid::common::structures::IDestroy {
 public:
  // Observes "DamageAction.eff" and "PoiseDamageAction.eff" from any sender.
  void OnStart() override;
  void OnDestroy() override;

  // The health the damage takes, before the commit: for physical and magical damage
  // clamp(1000 + source plus - target resistance, 1, 9999) x (damage - defence) / 1000, at
  // least 1; for real damage the damage itself, at least 1. A null `source` (the attacker is
  // gone) applies no source bonus.
  static int FinalDamage(const marrowKite::battle::DamageAction& action, const Role* source,
                         const Role& target);

  void OnDamageEffect(int sender, ObjectRef payload);
  void OnPoiseDamageEffect(int sender, ObjectRef payload);

 private:
  UnitSystem* m_unitSystem = nullptr;
  bool m_observing = false;
};

}  // namespace vornel
