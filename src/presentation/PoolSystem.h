#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>

#include "core/Aspect.h"
#include "core/IDestroy.h"
#include "core/IStart.h"
#include "engine/routines/Routine.h"

namespace vornel {

class Poolable;

// The battle's object pools (effects, floating texts): opens a pool per prefab path on first
// use, warms effects before they are needed, and empties every pool it opened when the battle
// ends. The pools themselves are PoolManager's.
class PoolSystem : public corvid::common::container::Aspect,
                   public corvid::common::structures::IStart,
                   public corvid::common::structures::IDestroy {
 public:
  // Dequeues of a tracked path set its counter to this many turns (nothing counts them down).
  static constexpr int RESOURCE_AUTO_UNLOAD_TURN = 5;
  static constexpr int PoolPreload = 1;
  static constexpr int PoolMaxCount = 100;

  struct Counter {
    int num = 0;
  };

  void OnStart() override {}
  // Clears the pool of every tracked path and releases its bundle; forgets them all.
  void OnDestroy() override;

  // Opens the pool of the prefab at `resName` once: loads it synchronously and registers a
  // pool (one instance made at once, at most 100 waiting). A path with no prefab is logged
  // once, naming it, and stays without a pool.
  void CheckPool(const std::string& resName);
  bool HasPool(std::string_view resName) const;
  // An instance from the pool of `key` (the caller activates and places it), or null when
  // the key has no pool.
  Poolable* Dequeue(const std::string& key);
  // Gives an instance back to its pool.
  void Enqueue(Poolable* sender);

  // Opens the pool of `path`, shows one instance for a rendered frame and gives it back, so
  // the effect's first real use is cheap.
  engine::Routine PreLoad(std::string path);
  // PreLoad of every cast effect and the hit effect of SkillCfg `skillID` that has no pool
  // yet; nothing for a skill without a row.
  engine::Routine PreLoadSkillVFX(int skillID);

  const std::map<std::string, Counter, std::less<>>& PoolDict() const { return m_poolDict; }
  // Paths asked for that have no prefab (logged once each).
  const std::set<std::string, std::less<>>& MissingPaths() const { return m_missing; }

 private:
  std::map<std::string, Counter, std::less<>> m_poolDict;
  std::set<std::string, std::less<>> m_missing;
};

}  // namespace vornel
