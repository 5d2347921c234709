#pragma once

#include "core/Aspect.h"
#include "core/IDestroy.h"
#include "core/ILoader.h"
#include "core/IStart.h"

namespace vornel {

// The run's wave flow: places the player's role and each wave's enemy, and leads from wave to
// wave until the run is won or lost.
class WorldSystem : public corvid::common::container::Aspect,
                    public corvid::common::structures::ILoader,
                    public corvid::common::structures::IStart,
                    public corvid::common::structures::IDestroy {
 public:
  static constexpr int LOAD_ORDER = 2;

  LoadSteps OnLoad() override;
  int LoadOrder() const override { return LOAD_ORDER; }
  void OnStart() override;
  void OnDestroy() override;
};

}  // namespace vornel
