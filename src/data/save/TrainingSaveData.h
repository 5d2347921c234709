#pragma once

#include "data/save/SaveData.h"
#include "data/save/SerializedDict.h"

namespace vornel {

// Training levels reached.
struct TrainingSaveData : SaveData {
  SerializedInt2Int keyValues;  // training line id -> level reached

  template <typename B>
  void Bind(B& b) {
    SaveData::Bind(b);
    b("keyValues", keyValues);
  }

  bool operator==(const TrainingSaveData&) const = default;
};

}  // namespace vornel
