#include "battle/skills/SkillSystem.h"

namespace vornel {

void SkillSystem::OnStart() {}

void SkillSystem::OnUpdate(float deltaTime) {
  (void)deltaTime;
}

}  // namespace vornel
