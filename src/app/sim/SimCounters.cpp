/*
 * Tallies four battle messages into counters, using one routine both to add the observers and to
 * remove them, so the two sets match.
 */
#include "app/sim/SimCounters.h"

#include <algorithm>

#include "core/MsgDefine.h"
#include "core/MsgManager.h"

namespace vornel {

SimCounters::SimCounters() { Observe(true); }

SimCounters::~SimCounters() {
  // With no message bus instance left there is nothing to unregister from.
  if (MsgManager::HasInstance()) Observe(false);
}

void SimCounters::Observe(bool on) {
  MsgManager& bus = MsgManager::Instance();
  const auto change = [&](std::string_view key, const MsgHandler& handler) {
    if (on)
      bus.AddObserver(key, handler);
    else
      bus.RemoveObserver(key, handler);
  };
  change(MsgDefine::BATTLE_ON_PLAYER_ATTACK, MsgHandler(this, &SimCounters::OnAttack));
  change(MsgDefine::BATTLE_ON_PLAYER_BLOCK, MsgHandler(this, &SimCounters::OnBlock));
  change(MsgDefine::BATTLE_ON_PLAYER_PERFECT_BLOCK, MsgHandler(this, &SimCounters::OnPerfectBlock));
  change(MsgDefine::BATTLE_CHASECOUNT, MsgHandler(this, &SimCounters::OnChaseCount));
}

void SimCounters::OnAttack(MsgData&) { ++attacks; }
void SimCounters::OnBlock(MsgData&) { ++blocks; }
void SimCounters::OnPerfectBlock(MsgData&) { ++perfectBlocks; }
// The message carries a running count, so the highest is kept: 3, 5, 2 leaves 5.
void SimCounters::OnChaseCount(MsgData& msg) { maxCombo = std::max(maxCombo, msg.arg1); }

}  // namespace vornel
