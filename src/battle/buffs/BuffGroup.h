#pragma once

#include "core/HandlerList.h"
#include "math/VFactor.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace marrowKite::battle {
class BaseBuff;
}

namespace vornel {

class BuffCfg;
class Role;

// A role's buffs: at most one live buff per group name, updated every logic frame in the
// order added unless paused.
class BuffGroup {
 public:
  explicit BuffGroup(Role* owner);
  ~BuffGroup();
  BuffGroup(const BuffGroup&) = delete;
  BuffGroup& operator=(const BuffGroup&) = delete;

  // The whole of adding buff `buffID` to the owner (Role::AddBuff): nothing for a dead owner;
  // "Buff cfg not found with id <id>" for a missing config; the "MSG_BUFF_VALIDATE" post; a
  // live buff of the same group is refreshed in place and returned; else a new buff of the
  // config's Class ("buff is null" when no kind has that name). lifeTime with a zero
  // denominator: the config's Life.
  marrowKite::battle::BaseBuff* AddBuff(int buffID, VFactor lifeTime = VFactor(0, 0));
  // Appends a set-up buff (owned from now on) and files it under its group.
  void AddBuff(std::unique_ptr<marrowKite::battle::BaseBuff> buff);
  // The group's buff unless it has been removed.
  marrowKite::battle::BaseBuff* GetBuffByGroup(std::string_view group) const;
  // Unless paused, UpdateLogic of every buff not removed, in the order added (ms).
  void UpdateLogic(int deltaTime);
  // Clear(false) on every buff, then forgets them all (the model is going away).
  void Clear();
  // Posts "MSG_BUFF_VALIDATE" with a pooled validator; false when an observer refused.
  bool ValidateBuff(int buffID);

  const std::vector<std::unique_ptr<marrowKite::battle::BaseBuff>>& Buffs() const {
    return m_buffs;
  }

  bool Pause = false;

 private:
  Role* m_owner;
  std::vector<std::unique_ptr<marrowKite::battle::BaseBuff>> m_buffs;
  std::unordered_map<std::string, marrowKite::battle::BaseBuff*, StringKeyHash, std::equal_to<>>
      m_group2BuffDict;
  // Buffs cleared by the group; kept alive until the next logic frame, since observers may
  // still be unwinding through them in the frame they were cleared.
  std::vector<std::unique_ptr<marrowKite::battle::BaseBuff>> m_cleared;
  // Cleared buffs no longer referenced by anything, kept to serve again as a new buff of the
  // same kind (a stun buff comes back with every stun) instead of allocating one.
  std::vector<std::unique_ptr<marrowKite::battle::BaseBuff>> m_spare;
  static constexpr std::size_t MaxSpare = 8;

  // A fresh buff of the config's kind: a renewed spare one, else a new one (nullptr when no
  // kind has that name).
  std::unique_ptr<marrowKite::battle::BaseBuff> MakeBuff(const BuffCfg& cfg);
};

}  // namespace vornel
