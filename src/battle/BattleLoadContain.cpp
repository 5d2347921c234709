/*
 * Keeps the placement state of the two sides: a map of flags that callers read and write directly,
 * and a duplicate-free list of finished steps.
 */
#include "battle/BattleLoadContain.h"

#include <algorithm>

namespace vornel {

void BattleLoadContain::Clear() {
  LoadSteps = {{BattleLoadStep::AddPlayer, false}, {BattleLoadStep::AddEnemy, false}};
  FinishedStep.clear();
}

void BattleLoadContain::Finish(BattleLoadStep step) {
  if (!IsFinished(step)) FinishedStep.push_back(step);
}

bool BattleLoadContain::IsFinished(BattleLoadStep step) const {
  return std::find(FinishedStep.begin(), FinishedStep.end(), step) != FinishedStep.end();
}

}  // namespace vornel
