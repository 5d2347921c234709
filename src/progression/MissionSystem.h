#pragma once

#include "core/Aspect.h"
#include "core/IStart.h"
#include "data/save/MissionSaveData.h"

namespace vornel {

// Timed missions. So far: loading the timing records (a new record stays in memory until the
// first mission starts).
class MissionSystem : public corvid::common::container::Aspect,
                      public corvid::common::structures::IStart {
 public:
  void OnStart() override;

  MissionSaveData data;
};

}  // namespace vornel
