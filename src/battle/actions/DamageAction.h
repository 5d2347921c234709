#pragma once

#include "battle/actions/Action.h"
#include "battle/actions/DamageTypes.h"

namespace marrowKite::battle {

// Health damage from one role to another; prepare observers may change `damage`. The effect
// phase (DamageSystem) applies defence and bonuses and queues the health change.
struct DamageAction : ActionOf<DamageAction> {
  static constexpr std::string_view ClassName = "DamageAction";

  void Reset() override { *this = DamageAction(); }

  int sourceUID = -1;
  int targetUID = -1;
  int damage = 0;  // raw amount, before defence
  bool isCritical = false;
  eDamageSource SourceType = eDamageSource::Attack;
  eDamageType DamageType = eDamageType::Phisical;
};

}  // namespace marrowKite::battle
