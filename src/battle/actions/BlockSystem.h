#pragma once

#include "core/Aspect.h"
#include "core/IDestroy.h"
#include "core/IStart.h"

namespace vornel {

class SkillSystem;
class UnitSystem;

// Finds the unit and skill systems; blocks themselves are marked by the block handler and
// resolved by AttackSystem, so this system has no effect of its own.
class BlockSystem : public corvid::common::container::Aspect,
                    public corvid::common::structures::IStart,
                    public corvid::common::structures::IDestroy {
 public:
  void OnStart() override;
  void OnDestroy() override;

 private:
  UnitSystem* m_unitSystem = nullptr;
  SkillSystem* m_skillSystem = nullptr;
};

}  // namespace vornel
