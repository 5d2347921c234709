/*
 * Keeps the owned characters and the current choice in one save record and writes it back after
 * each change. OnStart has to run first, as it replaces data with the loaded record.
 */
#include "progression/CharacterSystem.h"

#include <string>

#include "core/MsgDefine.h"
#include "core/MsgManager.h"
#include "engine/Log.h"
#include "progression/LoadRecord.h"

namespace vornel {

void CharacterSystem::OnStart() {
  bool created = false;
  data = LoadRecord<CharacterSaveData>(created);
  // An existing record is used as loaded; only a new one gets the starting character.
  if (!created) return;
  data.keyValues[kFirstCharacterId] = 1;
  data.CurrentCharacterId = kFirstCharacterId;
  GameDataManager::Instance().Save(data);
}

bool CharacterSystem::HasCharacter(int id) const {
  const int* owned = data.keyValues.Find(id);
  // An id counts as owned only with a value above 0, so an entry holding 0 is the same as no
  // entry.
  return owned != nullptr && *owned > 0;
}

std::string CharacterSystem::OwnedList() const {
  std::string list;
  for (const auto& [id, owned] : data.keyValues) {
    if (owned > 0) list += " " + std::to_string(id);
  }
  return list;
}

void CharacterSystem::CharacterUnlock(int id) {
  data.keyValues[id] = 1;
  engine::Log::Info("已拥有角色{}", OwnedList());
  MsgManager::Instance().SendMessage(MsgDefine::CALLBACK_FRESH_ROLE_MODEL);
  GameDataManager::Instance().Save(data);
}

void CharacterSystem::CharacterSet(int id) {
  if (HasCharacter(id)) {
    data.CurrentCharacterId = id;
  } else {
    MsgManager::Instance().SendMessage(MsgDefine::WARRNING_ROLE_LOCKED);
  }
  // Sent for a refused choice too, after the warning, with CurrentCharacterId still naming the old
  // character.
  MsgManager::Instance().SendMessage(MsgDefine::CALLBACK_FRESH_ROLE_MODEL);
  engine::Log::Info("使用角色{} 已拥有角色{}", id, OwnedList());
  GameDataManager::Instance().Save(data);
}

}  // namespace vornel
