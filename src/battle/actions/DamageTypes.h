#pragma once

#include <cstdint>

namespace marrowKite::battle {

enum class eDamageType : std::int32_t { Phisical = 0, Magical = 1, Real = 2 };
// Where a damage comes from: a blow, or a buff's extra damage (which attack-damage buffs
// ignore).
enum class eDamageSource : std::int32_t { Attack = 0, Buff = 1 };
enum class ePoiseDamageType : std::int32_t { Block = 0, Hit = 1, Perfect = 2 };

}  // namespace marrowKite::battle
