#pragma once

#include "core/Aspect.h"
#include "core/IDestroy.h"
#include "core/ILoader.h"
#include "core/IStart.h"

namespace vornel {

// Resolves attack actions (a blow against a target) and loads what attacks need.
class AttackSystem : public corvid::common::container::Aspect,
                     public corvid::common::structures::IStart,
                     public corvid::common::structures::IDestroy,
                     public corvid::common::structures::ILoader {
 public:
  static constexpr int LOAD_ORDER = 2;

  void OnStart() override;
  void OnDestroy() override;
  LoadSteps OnLoad() override;
  int LoadOrder() const override { return LOAD_ORDER; }
};

}  // namespace vornel
