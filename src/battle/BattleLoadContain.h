#pragma once

#include <map>
#include <vector>

namespace vornel {

// The two sides a wave opening places.
enum class BattleLoadStep { AddPlayer = 0, AddEnemy = 1 };

// Which sides are on the field, and which were placed since the last opening pass.
class BattleLoadContain {
 public:
  BattleLoadContain() { Clear(); }

  // Both sides absent, nothing finished.
  void Clear();
  // Adds `step` to FinishedStep unless it is there already.
  void Finish(BattleLoadStep step);
  bool IsFinished(BattleLoadStep step) const;

  // Ordered by step: AddPlayer, then AddEnemy.
  std::map<BattleLoadStep, bool> LoadSteps;
  std::vector<BattleLoadStep> FinishedStep;
};

}  // namespace vornel
