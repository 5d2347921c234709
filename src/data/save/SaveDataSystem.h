#pragma once

#include "core/Aspect.h"
#include "core/IStart.h"
#include "data/save/PlayerSaveData.h"

namespace vornel {

// The player container's saving aspect: owns the player's own record and writes it once per
// rendered frame when it has been marked dirty.
class SaveDataSystem : public corvid::common::container::Aspect,
                       public corvid::common::structures::IStart {
 public:
  // Loads the record; when there is none, creates one and saves it at once.
  void OnStart() override;

  // Called once per rendered frame by the player manager: saves the record and clears the flag
  // when the flag is set.
  void SaveIfDirty();

  void SetDirty() { m_dirty = true; }
  bool IsDirty() const { return m_dirty; }

  vornel::PlayerSaveData PlayerSaveData;

 private:
  bool m_dirty = false;
};

}  // namespace vornel
