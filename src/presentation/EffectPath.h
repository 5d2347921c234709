#pragma once

#include <array>
#include <string_view>

namespace vornel {

// The effect paths the game names in code, and the monster-type name texts, both indexed by
// a wave's `Type` (0 low, 1 lot, 2 much, 3 huge).
struct EffectPath {
  static constexpr std::string_view LevelUp = "Effects/LevelUp";
  static constexpr std::string_view UpTalent = "Effects/UPTalent";
  static constexpr std::string_view SelectEvent = "Effects/SelectEvent";
  static constexpr std::array<std::string_view, 4> DeadEffects = {
      "Effects/DeadLow", "Effects/DeadLot", "Effects/DeadMuch", "Effects/DeadHuge"};
  static constexpr std::array<int, 4> MonsterTypeNames = {111001, 111002, 111003, 111004};

  // The death effect of a wave type; empty for a type outside 0..3.
  static std::string_view DeadEffect(int waveType);
  // The text id of a wave type's name; 0 for a type outside 0..3.
  static int MonsterTypeName(int waveType);
};

}  // namespace vornel
