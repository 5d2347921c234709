/*
 * Keeps deactivated instances for reuse in one ring buffer per key, all held by the singleton that
 * the static methods reach through Instance(). AddEntry must register a key before Dequeue can
 * serve it. Dequeue takes from the head of the ring or makes a new instance, and Enqueue finds the
 * way back through the key stored in the Poolable. Make builds and tags an instance, Push parks it
 * at the tail. isPooled and usingCount change on both halves of this cycle and must stay in step
 * with the ring.
 */
#include "data/assets/PoolManager.h"

#include "data/assets/ResourceManager.h"
#include "engine/Log.h"
#include "engine/scene/GameObject.h"

#include <algorithm>

namespace vornel {

PoolManager::~PoolManager() = default;

engine::GameObject* PoolManager::PoolParent() {
  auto& self = Instance();
  // The handle yields null once the parent object is destroyed, so the next call makes a fresh
  // one.
  if (engine::GameObject* parent = self.m_poolTrans.Get()) return parent;
  engine::GameObject* parent = engine::GameObject::Create(std::string(PoolParentName));
  engine::GameObject::DontDestroyOnLoad(parent);
  self.m_poolTrans = parent;
  return parent;
}

Poolable* PoolManager::Make(const std::string& key, PoolData& data) {
  engine::GameObject* object = data.prefab ? data.prefab() : nullptr;
  if (object == nullptr) {
    engine::Log::Error("pool {}: could not make an instance", key);
    return nullptr;
  }
  Poolable* poolable = object->GetComponent<Poolable>();
  if (poolable == nullptr) poolable = &object->AddComponent<Poolable>();
  // Enqueue finds the pool by this key, so it must match the map key.
  poolable->key = key;
  poolable->isPooled = false;
  return poolable;
}

void PoolManager::Push(PoolData& data, Poolable* instance) {
  if (data.size == data.slots.size()) {
    // Grow the ring, oldest first again (only while warming up).
    std::vector<engine::Handle<Poolable>> grown;
    // With 4 full slots and head 2, the copy below takes slots 2, 3, 0, 1, and the new ring of at
    // least 8 slots starts at head 0.
    grown.reserve(data.slots.empty() ? 4 : data.slots.size() * 2);
    for (std::size_t i = 0; i < data.size; ++i) {
      grown.push_back(data.slots[(data.head + i) % data.slots.size()]);
    }
    grown.resize(grown.capacity());
    data.slots = std::move(grown);
    data.head = 0;
  }
  // The tail lies size slots after head: head 3 and size 2 in 4 slots write to slot 1.
  data.slots[(data.head + data.size) % data.slots.size()] = instance;
  ++data.size;
  instance->isPooled = true;
  engine::GameObject& object = instance->GetGameObject();
  object.SetParent(PoolParent(), false);
  object.SetActive(false);
}

bool PoolManager::AddEntry(const std::string& key, Factory prefab, int preload, int maxCount) {
  auto& self = Instance();
  if (self.pools.count(key)) return false;
  PoolData& data = self.pools[key];
  data.prefab = std::move(prefab);
  data.maxCount = maxCount;
  // At least one slot, because the ring arithmetic takes remainders by slots.size().
  data.slots.resize(static_cast<std::size_t>(std::max({preload, maxCount, 1})));
  for (int i = 0; i < preload; ++i) {
    Poolable* instance = self.Make(key, data);
    if (instance == nullptr) break;
    self.Push(data, instance);
  }
  data.usingCount = 0;
  return true;
}

bool PoolManager::AddEntry(const std::string& key, const std::string& prefabAssetPath, int preload,
                           int maxCount) {
  return AddEntry(
      key, [prefabAssetPath] { return ResourceManager::AllocObjectSync(prefabAssetPath); }, preload,
      maxCount);
}

Poolable* PoolManager::Dequeue(const std::string& key) {
  auto& self = Instance();
  auto it = self.pools.find(key);
  if (it == self.pools.end()) return nullptr;
  PoolData& data = it->second;
  // Counted before an instance is found; a failed Make takes it back below.
  ++data.usingCount;
  // Instances destroyed behind the pool's back are skipped.
  while (data.size > 0) {
    Poolable* instance = data.slots[data.head].Get();
    data.slots[data.head].Reset();
    data.head = (data.head + 1) % data.slots.size();
    --data.size;
    if (instance != nullptr && !instance->IsDestroying()) {
      instance->isPooled = false;
      return instance;
    }
  }
  Poolable* made = self.Make(key, data);
  if (made == nullptr) --data.usingCount;
  return made;
}

void PoolManager::Enqueue(Poolable* instance) {
  auto& self = Instance();
  auto it = instance == nullptr ? self.pools.end() : self.pools.find(instance->key);
  // The isPooled test keeps a second Enqueue from putting the same instance in the ring twice.
  if (instance == nullptr || instance->isPooled || it == self.pools.end()) {
    engine::Log::Warn("NOT ENQUEUE {}", instance == nullptr ? std::string() : instance->key);
    return;
  }
  PoolData& data = it->second;
  --data.usingCount;
  // maxCount limits waiting instances only, not those in use.
  if (static_cast<int>(data.size) >= data.maxCount) {
    engine::Object::Destroy(&instance->GetGameObject());
    return;
  }
  self.Push(data, instance);
}

// Instances in use stay alive; while the key is absent, Enqueue refuses them with a warning.
void PoolManager::ClearEntry(const std::string& key) {
  auto& self = Instance();
  auto it = self.pools.find(key);
  if (it == self.pools.end()) return;
  PoolData& data = it->second;
  for (std::size_t i = 0; i < data.size; ++i) {
    if (Poolable* p = data.slots[(data.head + i) % data.slots.size()].Get()) {
      engine::Object::Destroy(&p->GetGameObject());
    }
  }
  self.pools.erase(it);
}

bool PoolManager::IsPoolUsing(const std::string& key) {
  auto& self = Instance();
  auto it = self.pools.find(key);
  return it != self.pools.end() && it->second.usingCount > 0;
}

// Lowering the limit destroys nothing by itself, since only Enqueue consults it.
void PoolManager::SetMaxCount(const std::string& key, int maxCount) {
  auto& self = Instance();
  if (auto it = self.pools.find(key); it != self.pools.end()) it->second.maxCount = maxCount;
}

int PoolManager::PooledCount(const std::string& key) {
  auto& self = Instance();
  auto it = self.pools.find(key);
  return it == self.pools.end() ? 0 : static_cast<int>(it->second.size);
}

}  // namespace vornel
