#pragma once

#include "engine/scene/Behaviour.h"

namespace vornel {

// Marks a loaded map block: which block index it stands for and which MapBlockCfg it shows.
class MapBlockHandler : public engine::Behaviour {
 public:
  // Makes "MapBlockHandler" nameable in block prefabs.
  static void RegisterComponent();

  int Index = 0;
  int BlockId = 0;
};

}  // namespace vornel
