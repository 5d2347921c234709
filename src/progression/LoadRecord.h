#pragma once

#include "data/save/GameDataManager.h"

namespace vornel {

// The start pattern every owning aspect follows: the saved record, or a fresh one when there
// is none (`created` tells which). A damaged file counts as none once GameDataManager has
// moved it aside, and one the process cannot read counts as none while GameDataManager refuses
// to save over it, so a bad save never stops the boot nor loses what it holds.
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
