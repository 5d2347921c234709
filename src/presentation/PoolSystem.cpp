#include "presentation/PoolSystem.h"

#include "data/assets/PoolManager.h"
#include "data/assets/PrefabPreloader.h"
#include "data/assets/Poolable.h"
#include "data/assets/ResourceManager.h"
#include "data/config/BattleConfigs.h"
#include "data/config/ConfigManager.h"
#include "engine/Log.h"
#include "engine/render/IRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UiSystem.h"

namespace vornel {

void PoolSystem::OnDestroy() {
  for (const auto& [path, counter] : m_poolDict) {
    PoolManager::ClearEntry(path);
    ResourceManager::UnloadAssetBundle(path, false);
  }
  m_poolDict.clear();
  m_missing.clear();
}

void PoolSystem::CheckPool(const std::string& resName) {
  if (m_poolDict.count(resName) != 0 || m_missing.count(resName) != 0) return;
  if (resName.empty() || ResourceManager::LoadPrefabSync(resName) == nullptr) {
    engine::Log::Error("PoolSystem: no prefab at \"{}\"; nothing is shown for it", resName);
    m_missing.insert(resName);
    return;
  }
  // Its images too (particles draw theirs only once they emit, mid-fight otherwise).
  if (engine::IRenderer* renderer = engine::UiSystem::Renderer())
    PrefabPreloader::Preload(resName, renderer->Textures());
  PoolManager::AddEntry(resName, resName, PoolPreload, PoolMaxCount);
  m_poolDict.emplace(resName, Counter{});
}

bool PoolSystem::HasPool(std::string_view resName) const {
  return m_poolDict.find(resName) != m_poolDict.end();
}

Poolable* PoolSystem::Dequeue(const std::string& key) {
  auto it = m_poolDict.find(key);
  if (it != m_poolDict.end()) it->second.num = RESOURCE_AUTO_UNLOAD_TURN;
  return PoolManager::Dequeue(key);
}

void PoolSystem::Enqueue(Poolable* sender) {
  PoolManager::Enqueue(sender);
}

engine::Routine PoolSystem::PreLoad(std::string path) {
  CheckPool(path);
  Poolable* instance = HasPool(path) ? Dequeue(path) : nullptr;
  if (instance == nullptr) co_return;
  engine::Handle<Poolable> held(instance);
  instance->GetGameObject().SetActive(true);
  co_await engine::NextFrame();
  // Only the pool manager is asked from here on: the battle may have ended meanwhile.
  if (Poolable* back = held.Get()) {
    back->GetGameObject().SetActive(false);
    PoolManager::Enqueue(back);
    // Its pool was cleared: nothing keeps it, so it goes.
    if (!back->isPooled && !back->IsDestroying()) engine::Object::Destroy(&back->GetGameObject());
  }
}

engine::Routine PoolSystem::PreLoadSkillVFX(int skillID) {
  const SkillCfg* skill = ConfigManager::GetConfigByID<SkillCfg>(skillID);
  if (skill == nullptr) co_return;
  // Copied: the routine outlives this call, the table row stays but the list may be long.
  const std::vector<std::string> casts = skill->CastVFX;
  const std::string hit = skill->HitVFX;
  for (const std::string& path : casts) {
    if (!path.empty() && !HasPool(path) && m_missing.count(path) == 0) co_await PreLoad(path);
  }
  if (!hit.empty() && !HasPool(hit) && m_missing.count(hit) == 0) co_await PreLoad(hit);
}

}  // namespace vornel
