#pragma once

#include "data/config/ConfigEnums.h"

#include <string_view>

namespace vornel {

class Role;

// The presentation calls of the battle rules: effects on a role's bind points, one-shot sounds
// and the life bar. The effect system implements it; the battle finds it as the aspect
// "EffectSystem" and skips the calls when that aspect does not (the rules never depend on
// what is drawn or heard).
class IBattleFx {
 public:
  static constexpr int NoEffect = -1;

  virtual ~IBattleFx() = default;
  // Attaches the effect at `path` to the role's bind point; `follow`: it moves with the role.
  // Returns a handle for RemoveEffect, or NoEffect.
  virtual int AddEffect(std::string_view path, const Role& role, BindPoints point, bool follow) = 0;
  // Marks an effect for removal (gone at the effect system's next pass). NoEffect: nothing.
  virtual void RemoveEffect(int effect) = 0;
  // Plays a sound once unless the same id played less than `guard` seconds ago.
  virtual void PlayOneShot(std::string_view id, float guard) = 0;
  // Connects the role's health, poise and status to its bar; the model has just been set up.
  // Without presentation there is no bar.
  virtual void CreateLifeBar(Role& role) { (void)role; }
  virtual void DestroyLifeBar(const Role& role) = 0;
  // Detaches whatever is attached to the bind point; detached effects stay where they are.
  virtual void DetachAll(const Role& role, BindPoints point) = 0;
};

}  // namespace vornel
