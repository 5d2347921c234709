#pragma once

#include "battle/states/IBattleFx.h"
#include "battle/states/IStageNodes.h"
#include "battle/states/IWorldRoles.h"
#include "core/IContainer.h"

#include <string_view>

namespace vornel {

// Finds the optional presentation interfaces of a battle by their aspect keys. Null when the
// container is missing, has no such aspect, or the aspect does not implement the interface.
struct BattleHooks {
  static constexpr std::string_view StageNodesKey = "MapSystem";
  static constexpr std::string_view FxKey = "EffectSystem";
  static constexpr std::string_view WorldKey = "WorldSystem";

  static IStageNodes* StageNodes(const corvid::common::container::IContainer* battle) {
    return Find<IStageNodes>(battle, StageNodesKey);
  }
  static IBattleFx* Fx(const corvid::common::container::IContainer* battle) {
    return Find<IBattleFx>(battle, FxKey);
  }
  static IWorldRoles* World(const corvid::common::container::IContainer* battle) {
    return Find<IWorldRoles>(battle, WorldKey);
  }

 private:
  // Roles ask on every state change; the answer is kept per interface until the battle's
  // aspects change (revisions are never reused, so a new battle is never mistaken for an old).
  template <typename I>
  static I* Find(const corvid::common::container::IContainer* battle, std::string_view key) {
    if (battle == nullptr) return nullptr;
    struct Memo {
      const corvid::common::container::IContainer* battle = nullptr;
      unsigned long revision = 0;
      I* found = nullptr;
    };
    static Memo memo;
    if (memo.battle == battle && memo.revision == battle->Revision()) return memo.found;
    memo = {battle, battle->Revision(), dynamic_cast<I*>(battle->FindAspect(key))};
    return memo.found;
  }
};

}  // namespace vornel
