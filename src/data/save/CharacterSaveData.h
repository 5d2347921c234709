#pragma once

#include "data/save/SaveData.h"
#include "data/save/SerializedDict.h"

namespace vornel {

// Characters owned and the one chosen.
struct CharacterSaveData : SaveData {
  int CurrentCharacterId = 0;   // 0 until the owner sets it
  SerializedInt2Int keyValues;  // character id -> 1 when owned

  template <typename B>
  void Bind(B& b) {
    SaveData::Bind(b);
    b("CurrentCharacterId", CurrentCharacterId);
    b("keyValues", keyValues);
  }

  bool operator==(const CharacterSaveData&) const = default;
};

}  // namespace vornel
