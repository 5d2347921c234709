#pragma once

#include "core/Manager.h"
#include "data/assets/Poolable.h"
#include "engine/scene/Object.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
}

namespace vornel {

// Queues of reusable instances per key. Pooled instances wait, deactivated, under the object
// "GameObject Pool Manager" (kept across scene changes). Once a pool is warm, Dequeue and
// Enqueue allocate nothing.
class PoolManager : public Manager<PoolManager> {
 public:
  // Makes one new instance (a root object); the pool adds the Poolable.
  using Factory = std::function<engine::GameObject*()>;

  static constexpr std::string_view PoolParentName = "GameObject Pool Manager";

  struct PoolData {
    Factory prefab;
    int maxCount = 0;
    // Oldest first: a ring over `slots`.
    std::vector<engine::Handle<Poolable>> slots;
    std::size_t head = 0;
    std::size_t size = 0;
    int usingCount = 0;
  };

  // False when the key exists. Otherwise makes `preload` instances into the pool, which keeps
  // at most `maxCount` waiting instances.
  static bool AddEntry(const std::string& key, Factory prefab, int preload, int maxCount);
  // The same with instances of a prefab asset (ResourceManager::AllocObjectSync).
  static bool AddEntry(const std::string& key, const std::string& prefabAssetPath, int preload,
                       int maxCount);
  // The oldest waiting instance, or a new one when the pool is empty; null for an absent key
  // (or when a new instance cannot be made). The caller activates and places it.
  static Poolable* Dequeue(const std::string& key);
  // Returns an instance: logs "NOT ENQUEUE <key>" for null, already pooled or unknown-key
  // instances; destroys it when the pool is full; otherwise deactivates it under the pool
  // parent.
  static void Enqueue(Poolable* instance);
  // Destroys the waiting instances and forgets the pool.
  static void ClearEntry(const std::string& key);
  static bool IsPoolUsing(const std::string& key);
  static void SetMaxCount(const std::string& key, int maxCount);

  // Waiting instances of a pool (0 for an absent key).
  static int PooledCount(const std::string& key);
  // The parent of waiting instances, created on first use.
  static engine::GameObject* PoolParent();

  ~PoolManager() override;

 private:
  friend class Singleton<PoolManager>;
  PoolManager() = default;

  Poolable* Make(const std::string& key, PoolData& data);
  void Push(PoolData& data, Poolable* instance);

  std::map<std::string, PoolData, std::less<>> pools;
  engine::Handle<engine::GameObject> m_poolTrans;
};

}  // namespace vornel
