/*
 * Boils a battle's state down to one 64-bit number so that two runs can be compared. FoldFrame
 * mixes in the frame number and passes each Role among the units to FoldRole, which feeds its
 * values through the two Fold overloads into the shared m_hash. Folding order matters, so digests
 * compare only when both sides fold the same fields in the same sequence.
 */
#include "battle/BattleDigest.h"

#include <cstdio>
#include <typeinfo>

#include "battle/skills/SkillCaster.h"
#include "battle/units/PropertyTypes.h"
#include "battle/units/Role.h"
#include "battle/units/UnitSystem.h"
#include "data/config/BattleConfigs.h"

namespace vornel {

void BattleDigest::Fold(std::int64_t value) {
  // Shifting takes the lowest byte first, whatever the machine's own byte order.
  auto bits = static_cast<std::uint64_t>(value);
  for (int i = 0; i < 8; ++i) {
    m_hash ^= bits & 0xffu;
    m_hash *= 1099511628211ull;
    bits >>= 8;
  }
}

void BattleDigest::Fold(std::string_view text) {
  for (const char c : text) {
    m_hash ^= static_cast<unsigned char>(c);
    m_hash *= 1099511628211ull;
  }
  // The length closes the text, so "ab" then "c" feeds in different bytes from "a" then "bc".
  Fold(static_cast<std::int64_t>(text.size()));
}

void BattleDigest::FoldFrame(int logicFrame, const UnitSystem& units) {
  ++m_frames;
  Fold(logicFrame);
  for (const Unit* unit : units.AllEntities()) {
    if (const auto* role = dynamic_cast<const Role*>(unit)) FoldRole(*role);
  }
}

void BattleDigest::FoldRole(const Role& role) {
  Fold(static_cast<std::int64_t>(role.Camp));
  Fold(role.IsAlive ? 1 : 0);
  Fold(role.m_roleCfg != nullptr ? role.m_roleCfg->ID : -1);
  // States are singletons of their own classes: the class names them.
  auto& machine = const_cast<Role&>(role).StateMachine();
  const auto* state = machine.CurrentState();
  // The spelling of a type name is up to the compiler, so digests from different toolchains can
  // differ.
  Fold(state != nullptr ? typeid(*state).name() : "none");
  if (const SkillCaster* caster = role.Caster()) {
    const SkillCastData& cast = const_cast<SkillCaster*>(caster)->Current();
    Fold(cast.skillID);
    Fold(cast.timer);
    Fold(cast.chargeTime);
  }
  const Propertys& properties = role.Properties();
  for (int p = 1; p < PropertyTypesCount; ++p) {
    Fold(properties.GetProperty(static_cast<PropertyTypes>(p)));
  }
  Fold(properties.GetDynamicProperty(PropertyTypes::Health_Point));
  Fold(properties.GetDynamicProperty(PropertyTypes::Poise_Point));
}

std::string BattleDigest::Hex() const {
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(m_hash));
  return text;
}

}  // namespace vornel
