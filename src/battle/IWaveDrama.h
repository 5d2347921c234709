#pragma once

#include "engine/routines/Routine.h"

namespace vornel {

class WaveCfg;

// What the wave flow asks of the battle's dialogue: the drama system implements it and is
// found as the aspect "DramaSystem"; without it no dialogue plays and the flow goes on.
class IWaveDrama {
 public:
  virtual ~IWaveDrama() = default;
  // Whether the dialogue group may still be played (false for an unknown group).
  virtual bool CheckDramaCount(int groupId) const = 0;
  // Plays the group on the dialogue screen to its end.
  virtual engine::Routine PlayerDialogue(int groupId) = 0;
  // Arms the in-wave triggers of `wave`.
  virtual void WaveStart(const WaveCfg& wave) = 0;
  // Sets the group's play count in the drama record (saved).
  virtual void SetDramaCount(int groupId, int count) = 0;
};

}  // namespace vornel
