#pragma once

#include "core/Aspect.h"
#include "core/IDestroy.h"
#include "core/IStart.h"

namespace vornel {

// Resolves damage and poise-damage actions into property changes.
class DamageSystem : public corvid::common::container::Aspect,
                     public corvid::common::structures::IStart,
                     public corvid::common::structures::IDestroy {
 public:
  void OnStart() override;
  void OnDestroy() override;
};

}  // namespace vornel
