#pragma once

namespace vornel {

// Game-wide tuning constants.
struct GlobalCfg {
  static constexpr int TrainningLevelNeed = 63;    // sent with the training warning
  static constexpr int AttackPreNoticeTime = 100;  // ms before an enemy hit it is announced
  static constexpr int PerfectBlockTime = 100;     // perfect-block window, ms
  static constexpr int PerfectBlockPoiseDamage = 8;
  static constexpr int BlockPoiseDamage = 2;
  static constexpr int PoiseRecoverDelay = 2000;  // ms after poise damage before regeneration
  static constexpr int PoiseRecoverSpeed = 4;
  static constexpr int StaminaRecover = 1;
  static constexpr int StaminaMax = 30;
  static constexpr int DefaultCharacter = 1;
  static constexpr int ChapterMaxLevel = 10;
  static constexpr int Ad_Reward_Id = 201;  // shop entry of the ad reward
  static constexpr int Max_Chapter = 12;
  static constexpr int Max_Training = 40;
  static constexpr int Default_Weapon = 100;  // equipment id of the starting weapon
  static constexpr int Lobby_FreeDiamond = 3;
  static constexpr int BuyStaminaId = 201;  // shop entry that delivers stamina
  static constexpr int MaxDailyStaminaBuyCount = 10;
};

}  // namespace vornel
