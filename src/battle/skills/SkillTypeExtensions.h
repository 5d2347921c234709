#pragma once

#include "data/config/ConfigEnums.h"

#include <cstdint>

namespace vornel {

// Bit tests on a skill's type flags.
struct SkillTypeExtensions {
  static constexpr bool Contains(SkillTypes cur, SkillTypes other) {
    return (static_cast<std::int32_t>(cur) & static_cast<std::int32_t>(other)) > 0;
  }
  static constexpr SkillTypes Add(SkillTypes cur, SkillTypes other) {
    return static_cast<SkillTypes>(static_cast<std::int32_t>(cur) |
                                   static_cast<std::int32_t>(other));
  }
  static constexpr SkillTypes Remove(SkillTypes cur, SkillTypes other) {
    return static_cast<SkillTypes>(static_cast<std::int32_t>(cur) &
                                   ~static_cast<std::int32_t>(other));
  }
};

// Why a cast ends. A cancelled cast (replaced by a newer one) sends no end telegrams.
enum class EndCastReason : std::int32_t { normal = 0, interrupt = 1, cancel = 2 };

}  // namespace vornel
