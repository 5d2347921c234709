#pragma once

#include "core/Telegram.h"

namespace vornel {

class Role;

// What a role needs of its enemy brain: the brain sees every telegram before the role's
// states and runs after them in each logic frame. The brain kind itself lives with the enemy
// AI; a role owns at most one.
class IRoleBrain {
 public:
  virtual ~IRoleBrain() = default;
  // The creation step, run once when the brain is attached to `owner`.
  virtual void OnCreate(Role* owner) = 0;
  // True when the brain handled the telegram (the role's states still see it).
  virtual bool HandleMessage(const corvid::AI::Telegram& telegram) = 0;
  // False only when telegrams with this id change nothing in the brain.
  virtual bool MayReactTo(int msg) const {
    (void)msg;
    return true;
  }
  // Once per logic frame, after the role's states, caster and buffs; ms.
  virtual void UpdateLogic(int deltaTime) = 0;
  // Back to the brain's wait state.
  virtual void Reset() = 0;
  // Active, against `foe` (nullptr: keep the current foe).
  virtual void Start(Role* foe) = 0;
  virtual void Stop() = 0;
  // The role's model is going away: drop observers tied to it.
  virtual void OnModelDestroyed() = 0;
};

}  // namespace vornel
