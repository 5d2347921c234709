#pragma once

#include "core/Aspect.h"
#include "core/IDestroy.h"
#include "core/ILoader.h"
#include "core/IStart.h"

namespace vornel {

// The battle's scripted dialogue: loads the dialogue screen, plays groups on wave events.
class DramaSystem : public corvid::common::container::Aspect,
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
