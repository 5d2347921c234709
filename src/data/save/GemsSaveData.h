#pragma once

#include "data/save/GemsData.h"
#include "data/save/SaveData.h"
#include "data/save/SerializedDict.h"

namespace vornel {

// The player's loose gems.
struct GemsSaveData : SaveData {
  SerializedGemsData gemsDic;  // gem id -> gem

  template <typename B>
  void Bind(B& b) {
    SaveData::Bind(b);
    b("gemsDic", gemsDic);
  }

  bool operator==(const GemsSaveData&) const = default;
};

}  // namespace vornel
