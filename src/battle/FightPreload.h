#pragma once

#include <vector>

namespace vornel {

class WaveCfg;

// What a fight can show, loaded behind its loading screen with every image in it: the
// screens (those opened midway too), the floating numbers, the effects the battle tables and
// the code name, the icon atlases of the level offers, and the bodies and weapons of every
// wave. Drawing the fight then reads and decodes no image. Nothing without a UI renderer.
class FightPreload {
 public:
  // Everything but the waves' roles. Returns the sprites asked for.
  static int Common();
  // The bodies and weapons the waves can bring on.
  static int WaveRoles(const std::vector<const WaveCfg*>& waves);
};

}  // namespace vornel
