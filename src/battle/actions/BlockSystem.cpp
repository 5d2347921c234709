/*
 * Looks up the unit and skill systems on start and clears both pointers on destroy, without
 * observing any action.
 */
#include "battle/actions/BlockSystem.h"

#include "battle/skills/SkillSystem.h"
#include "battle/units/UnitSystem.h"
#include "core/IContainer.h"

namespace vornel {

void BlockSystem::OnStart() {
  m_unitSystem = Container()->GetAspect<UnitSystem>();
  m_skillSystem = Container()->GetAspect<SkillSystem>();
}

void BlockSystem::OnDestroy() {
  m_unitSystem = nullptr;
  m_skillSystem = nullptr;
}

}  // namespace vornel
