#pragma once

#include "battle/actions/Action.h"

namespace marrowKite::battle {

// A role's death, submitted by its health observer while its health is 0 or less; a
// validate observer (a revive) may cancel it. The effect phase (DeadSystem) sends the role
// MSG_ROLE_DEAD.
struct DeadAction : ActionOf<DeadAction> {
  static constexpr std::string_view ClassName = "DeadAction";

  void Reset() override { *this = DeadAction(); }

  int sourceUID = -1;  // the dying role
};

}  // namespace marrowKite::battle
