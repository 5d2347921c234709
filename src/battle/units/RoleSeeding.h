#pragma once

#include "battle/units/PropertyData.h"
#include "battle/units/PropertyTypes.h"

#include <optional>
#include <utility>
#include <vector>

namespace vornel {

class EquipmentSystem;
class MonsterCfg;
class Role;
class TrainingSystem;

// The property seeding of the spawn flow, done right after a role is built and registered.
// Everything here queues pending changes, committed together at the role's next commit.
struct RoleSeeding {
  static constexpr float HardEnemyFactor = 1.5f;
  static constexpr int NormalDifficultyBlessing = 1009;  // passive skill of normal runs

  // What the player's role is built from: training levels, worn equipment, the run's skills.
  struct PlayerSeed {
    std::vector<std::pair<PropertyTypes, int>> trained;  // SetBaseProperty(type, value)
    std::vector<PropertyData> equipment;                 // BaseValue flat, PercValue per mille
    std::vector<int> runPassiveSkills;                   // picked earlier in the run
  };

  // The player's seed from the player's progress: every trained group's value, the worn
  // equipment's flat and per-mille sums (gems included), and the run's skills.
  static PlayerSeed BuildPlayerSeed(const TrainingSystem* training,
                                    const EquipmentSystem* equipment,
                                    std::vector<int> runPassiveSkills);

  // Every role: each non-zero PassiveSkill of its config.
  static void SeedRole(Role& role);
  // The player's role: SeedRole, then PlayerBonuses.
  static void SeedPlayer(Role& role, const PlayerSeed& seed);
  // Training, equipment and the run's passive skills (a role already seeded).
  static void PlayerBonuses(Role& role, const PlayerSeed& seed);
  // After the player's model is set up: a run not on hard difficulty adds passive skill
  // 1009; then a saved state (health, poise) whose first number is not 0 is applied over a
  // fresh commit, so a resumed run has exactly the saved numbers.
  static void AfterPlayerModel(Role& role, std::optional<std::pair<int, int>> savedState,
                               bool isHard);
  // An enemy: SeedRole, then base health, attack, defences and poise raised by f x the
  // monster's values (f = 1.5 on hard, single-precision product truncated toward zero),
  // critical and dodge rates unscaled, and the monster's passive skills that exist.
  static void SeedEnemy(Role& role, const MonsterCfg& monster, bool isHard);
  // SeedEnemy without SeedRole (a role already seeded).
  static void MonsterBonuses(Role& role, const MonsterCfg& monster, bool isHard);
};

}  // namespace vornel
