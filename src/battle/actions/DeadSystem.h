#pragma once

#include "core/Aspect.h"
#include "core/IDestroy.h"
#include "core/IStart.h"
#include "core/ObjectRef.h"

namespace vornel {

class UnitSystem;

// Carries out deaths: the dying role of a DeadAction gets MSG_ROLE_DEAD from itself.
class DeadSystem : public corvid::common::container::Aspect,
                   public corvid::common::structures::IStart,
                   public corvid::common::structures::IDestroy {
 public:
  // Observes "DeadAction.eff" from any sender.
  void OnStart() override;
  void OnDestroy() override;

  void OnDeadEffect(int sender, ObjectRef payload);

 private:
  UnitSystem* m_unitSystem = nullptr;
  bool m_observing = false;
};

}  // namespace vornel
