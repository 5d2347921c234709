#pragma once

#include "data/save/SaveData.h"

namespace vornel {

// The player's own record: only the base members are saved.
struct PlayerSaveData : SaveData {
  template <typename B>
  void Bind(B& b) {
    SaveData::Bind(b);
  }

  bool operator==(const PlayerSaveData&) const = default;
};

}  // namespace vornel
