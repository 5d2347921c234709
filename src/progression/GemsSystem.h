#pragma once

#include "core/Aspect.h"
#include "core/IStart.h"
#include "data/save/GemsSaveData.h"

namespace vornel {

// The gem store. So far: loading it (a new, empty store is written at its first change).
class GemsSystem : public corvid::common::container::Aspect,
                   public corvid::common::structures::IStart {
 public:
  void OnStart() override;

  GemsSaveData data;
};

}  // namespace vornel
