#pragma once

#include "battle/actions/Action.h"

namespace marrowKite::battle {

// A blow that was blocked: posted after the block's consequences, for buffs that count
// blocks.
struct BlockAction : ActionOf<BlockAction> {
  static constexpr std::string_view ClassName = "BlockAction";

  void Reset() override { *this = BlockAction(); }

  int sourceUID = -1;  // the blocker
  int targetUID = -1;  // the attacker
  bool isPerfect = false;
};

}  // namespace marrowKite::battle
