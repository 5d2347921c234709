#pragma once

namespace vornel {

// Registers the behaviours of effects, the battle screens and their floating items, and the
// camera rig by class name, so prefabs can name them. Safe to call more than once.
struct PresentationComponents {
  static void Register();
};

}  // namespace vornel
