#pragma once

#include "battle/actions/Action.h"
#include "battle/actions/DamageTypes.h"

namespace marrowKite::battle {

// Poise damage from one role to another; the effect phase (DamageSystem) queues the poise
// change and restarts the target's recovery delay.
struct PoiseDamageAction : ActionOf<PoiseDamageAction> {
  static constexpr std::string_view ClassName = "PoiseDamageAction";

  void Reset() override { *this = PoiseDamageAction(); }

  int sourceUID = -1;
  int targetUID = -1;
  int poiseDamage = 0;
  ePoiseDamageType Type = ePoiseDamageType::Hit;
};

}  // namespace marrowKite::battle
