/*
 * Reads and counts dialogue plays by group id, saving the whole record after each change.
 */
#include "data/save/DramaSaveData.h"

#include "data/save/GameDataManager.h"

namespace vornel {

int DramaSaveData::GetDialogueTriggeredCount(int id) const {
  const int* count = DialogueGroupsTriggerCounts.Find(id);
  return count == nullptr ? 0 : *count;
}

void DramaSaveData::SetDialogueCount(int id, int value) {
  DialogueGroupsTriggerCounts[id] = value;
  GameDataManager::Instance().Save(*this);
}

// An absent group counts as 0, so its first call stores 1.
void DramaSaveData::AddDialogueCount(int id) {
  DialogueGroupsTriggerCounts[id] = GetDialogueTriggeredCount(id) + 1;
  GameDataManager::Instance().Save(*this);
}

}  // namespace vornel
