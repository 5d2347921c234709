#pragma once

#include "core/Aspect.h"
#include "core/ILoader.h"

namespace vornel {

// The battle's scrolling map: loads the chapter's map blocks.
class MapSystem : public corvid::common::container::Aspect,
                  public corvid::common::structures::ILoader {
 public:
  static constexpr int LOAD_ORDER = 2;

  LoadSteps OnLoad() override;
  int LoadOrder() const override { return LOAD_ORDER; }
};

}  // namespace vornel
