#pragma once

#include "core/Aspect.h"
#include "core/IDestroy.h"
#include "core/IStart.h"

namespace vornel {

// Resolves dead actions: a role's death and what follows it.
class DeadSystem : public corvid::common::container::Aspect,
                   public corvid::common::structures::IStart,
                   public corvid::common::structures::IDestroy {
 public:
  void OnStart() override;
  void OnDestroy() override;
};

}  // namespace vornel
