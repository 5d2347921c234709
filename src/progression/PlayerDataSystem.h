#pragma once

#include "core/Aspect.h"
#include "core/IStart.h"

namespace vornel {

// Placeholder for the player level bar of the lobby: an empty bar (0 of 1). Owns no record.
class PlayerDataSystem : public corvid::common::container::Aspect,
                         public corvid::common::structures::IStart {
 public:
  void OnStart() override;

  int CurLevelExp() const { return 0; }
  int CurLevelMaxExp() const { return 1; }
};

}  // namespace vornel
