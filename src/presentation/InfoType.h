#pragma once

#include <array>
#include <string_view>

namespace vornel {

// The kinds of floating items, each pooled from its own template.
enum class InfoType : int {
  PlayerLifeBar = 0,
  EnemyLifeBar = 1,
  Damage = 2,
  Miss = 3,
  CriticalDamage = 4,
  MagicalDamage = 5,
  TrueDamage = 6,
  Gold = 7,
  MaxCount = 8,
};

struct InfoTypeTemplate {
  std::string_view path;
  int prepopulation;
};

inline constexpr int InfoPoolMaxCount = 100;

// Template asset and pool prepopulation of each kind, by value.
inline constexpr std::array<InfoTypeTemplate, static_cast<std::size_t>(InfoType::MaxCount)>
    InfoTypeTemplates = {{
        {"System/UI/PlayerHPBar", 1},
        {"System/UI/EnemyHPBar", 1},
        {"System/UI/Info_Damage", 3},
        {"System/UI/Info_Miss", 3},
        {"System/UI/Info_Damage_C", 3},
        {"System/UI/Info_Damage_M", 3},
        {"System/UI/Info_Damage_R", 3},
        {"System/UI/Info_Gold", 3},
    }};

}  // namespace vornel
