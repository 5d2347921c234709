#pragma once

#include "core/Aspect.h"
#include "core/IDestroy.h"
#include "core/IStart.h"

namespace vornel {

// Resolves block actions (normal and perfect blocks).
class BlockSystem : public corvid::common::container::Aspect,
                    public corvid::common::structures::IStart,
                    public corvid::common::structures::IDestroy {
 public:
  void OnStart() override;
  void OnDestroy() override;
};

}  // namespace vornel
