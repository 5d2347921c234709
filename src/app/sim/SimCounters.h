#pragma once

#include "core/MsgData.h"

namespace vornel {

// Counts what the battle announces to the player's screens: attacks landed, blocks, perfect
// blocks and the chase counter shown on the HUD. Listens while it lives.
class SimCounters {
 public:
  SimCounters();
  ~SimCounters();
  SimCounters(const SimCounters&) = delete;
  SimCounters& operator=(const SimCounters&) = delete;

  int attacks = 0;
  int blocks = 0;
  int perfectBlocks = 0;
  int maxCombo = 0;

 private:
  void OnAttack(MsgData& msg);
  void OnBlock(MsgData& msg);
  void OnPerfectBlock(MsgData& msg);
  void OnChaseCount(MsgData& msg);
  void Observe(bool on);
};

}  // namespace vornel
