#include "progression/CharacterSystem.h"

#include "progression/LoadRecord.h"

namespace vornel {

void CharacterSystem::OnStart() {
  bool created = false;
  data = LoadRecord<CharacterSaveData>(created);
  if (!created) return;
  data.keyValues[kFirstCharacterId] = 1;
  data.CurrentCharacterId = kFirstCharacterId;
  GameDataManager::Instance().Save(data);
}

bool CharacterSystem::HasCharacter(int id) const {
  const int* owned = data.keyValues.Find(id);
  return owned != nullptr && *owned > 0;
}

}  // namespace vornel
