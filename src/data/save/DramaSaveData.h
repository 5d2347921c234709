#pragma once

#include "data/save/SaveData.h"
#include "data/save/SerializedDict.h"

namespace vornel {

// How often each dialogue group has played.
struct DramaSaveData : SaveData {
  SerializedInt2Int DialogueGroupsTriggerCounts;  // dialogue group id -> times played

  // Times played; 0 when the group never played.
  int GetDialogueTriggeredCount(int id) const;
  // Both setters save the record at once.
  void SetDialogueCount(int id, int value);
  void AddDialogueCount(int id);

  template <typename B>
  void Bind(B& b) {
    SaveData::Bind(b);
    b("DialogueGroupsTriggerCounts", DialogueGroupsTriggerCounts);
  }

  bool operator==(const DramaSaveData&) const = default;
};

}  // namespace vornel
