#include "data/save/SaveDataSystem.h"

#include "data/save/GameDataManager.h"

namespace vornel {

void SaveDataSystem::OnStart() {
  GameDataManager& data = GameDataManager::Instance();
  if (auto loaded = data.Load<vornel::PlayerSaveData>()) {
    PlayerSaveData = *loaded;
    return;
  }
  PlayerSaveData = vornel::PlayerSaveData{};
  data.Save(PlayerSaveData);
}

void SaveDataSystem::SaveIfDirty() {
  if (!m_dirty) return;
  // Cleared only once written, so a failed write is tried again next frame.
  if (GameDataManager::Instance().Save(PlayerSaveData)) m_dirty = false;
}

}  // namespace vornel
