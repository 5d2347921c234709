#pragma once

namespace vornel {

// The battle event an in-wave dialogue counts (DialogueGroupCfg.TriggerType).
enum class eDialogueWaveTrigger : int {
  None = 0,  // an error to arm: such a trigger never fires
  PerfectBlock = 1,
  AttackCount = 2,
  BlockCount = 3,
};

// What a dialogue line runs before (FuncF) or after (Func) it is shown.
enum class DialogueFunc : int {
  None = 0,
  AddEnemy = 1,         // place the wave's enemy and wait for it
  AddBuff = 2,          // the player's role gets buff Value[0]
  RebornInPause = 3,    // a fresh player role at full health; the battle stays paused
  OpenUI = 4,           // open the screen named Strs[0]
  GameWin = 5,          // no effect
  GameLose = 6,         // no effect
  ShowNpc = 7,          // no effect
  KillEnemy = 8,        // no effect
  KillPlayer = 9,       // no effect
  RebornOverPause = 10, // as RebornInPause, then the battle resumes
  PauseBattle = 11,     // pause when Value[0] is 1, else resume
};

}  // namespace vornel
