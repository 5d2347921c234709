#pragma once

#include "battle/skills/SkillHandler.h"
#include "core/ObjectRef.h"

namespace vornel {

struct BlockTiming;

// Blocks: raised when the block cast starts ("OnBlock" true, trigger "Block", block effect on
// the node point, "Block/OnBlock" sound) and lowered when it ends for any reason. While raised
// it marks every validated attack aimed at its own role as blocked, and as perfect when the
// block has been active at most 100 ms (for the player: the timing assist's window) + the
// blocker's Block_Perfect_Delay. Each block of the player's is reported with
// BATTLE_BLOCK_TIMING: perfect or early when a blow lands on it, late when it is raised just
// after a blow got through.
class BlockHandler : public SkillHandler {
 public:
  static constexpr int PerfectBlockTime = 100;  // ms

  void OnStart() override;
  void OnExit() override;
  std::string_view ClassName() const override { return "BlockHandler"; }

  // "AttackAction" validate observer.
  void OnAttackValidate(int sender, ObjectRef payload);

 private:
  void ReportLateRaise() const;
  static void Report(const BlockTiming& timing);

  bool m_raised = false;
  int m_blockerUID = -1;
};

}  // namespace vornel
