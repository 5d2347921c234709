#pragma once

#include "battle/skills/SkillHandler.h"

namespace vornel {

// Attacks: when the cast takes effect, builds the AttackAction (dodge roll, then critical
// roll, each a draw 0 .. 999 against a chance clamped to 0 .. 750) and submits it with the
// attacker as sender. Nothing when the attacker or the target role is gone.
class AttackHandler : public SkillHandler {
 public:
  void OnActive() override;
  std::string_view ClassName() const override { return "AttackHandler"; }
};

}  // namespace vornel
