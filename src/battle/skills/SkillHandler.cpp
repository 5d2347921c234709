/*
 * Points a handler at its cast and systems; the system pointers survive OnExit until the next
 * Bind.
 */
#include "battle/skills/SkillHandler.h"

namespace vornel {

void SkillHandler::Bind(SkillCastData* castData, UnitSystem* unitSystem, SkillSystem* skillSystem) {
  m_castData = castData;
  m_unitSystem = unitSystem;
  m_skillSystem = skillSystem;
}

void SkillHandler::OnExit() {
  m_castData = nullptr;
}

}  // namespace vornel
