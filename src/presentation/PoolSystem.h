#pragma once

#include "core/Aspect.h"
#include "core/IDestroy.h"
#include "core/IStart.h"

namespace vornel {

// The battle's object pools (effects, floating texts); emptied when the battle ends.
class PoolSystem : public corvid::common::container::Aspect,
                   public corvid::common::structures::IStart,
                   public corvid::common::structures::IDestroy {
 public:
  void OnStart() override;
  void OnDestroy() override;
};

}  // namespace vornel
