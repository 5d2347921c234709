#pragma once

#include "core/Aspect.h"
#include "core/IStart.h"

namespace vornel {

// Shop entries for gold or diamonds. Its purchase counters live in the wallet's record, so it
// owns no record of its own; the selling rules come with the shop screens.
class ShopSystem : public corvid::common::container::Aspect,
                   public corvid::common::structures::IStart {
 public:
  void OnStart() override;
};

}  // namespace vornel
