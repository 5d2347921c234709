#pragma once

#include "battle/actions/Action.h"

#include <string_view>

namespace vornel {
class SkillCastData;
}

namespace marrowKite::battle {

// A blow that has landed and is being resolved. Built by the attack handler from the
// attacker's current cast; block handlers and buffs mark it during the validate and prepare
// phases; AttackSystem carries out the outcome in the effect phase, reading attacker, target
// and skill from `castData`.
struct AttackAction : ActionOf<AttackAction> {
  static constexpr std::string_view ClassName = "AttackAction";

  void Reset() override { *this = AttackAction(); }

  const vornel::SkillCastData* castData = nullptr;  // the attacker's cast; not owned
  bool isBreakBlock = false;
  bool isCritical = false;
  bool isBlock = false;
  bool isDodge = false;
  bool isBlockPerfect = false;
  // Asset paths from the skill's config (which outlives the battle); empty: none.
  std::string_view HitVoice;
  std::string_view HitVFX;
};

}  // namespace marrowKite::battle
