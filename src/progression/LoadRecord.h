#pragma once

#include "data/save/GameDataManager.h"

namespace vornel {

// The start pattern every owning aspect follows: the saved record, or a fresh one when there
// is none (`created` tells which). Unreadable files are moved aside by GameDataManager and
// count as none, so a damaged save never stops the boot.
template <typename T>
T LoadRecord(bool& created) {
  if (auto loaded = GameDataManager::Instance().Load<T>()) {
    created = false;
    return std::move(*loaded);
  }
  created = true;
  return T{};
}

}  // namespace vornel
