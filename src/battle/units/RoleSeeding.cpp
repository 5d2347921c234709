/*
 * Gathers the starting bonuses of players and enemies and queues them on a new role.
 * BuildPlayerSeed copies the player's progress into plain data, which SeedPlayer then applies;
 * SeedEnemy does the same straight from a monster's row. The bonuses are added up, so each seeding
 * must run once per role. AfterPlayerModel comes last, because it commits what is queued before it
 * puts the saved health and poise in place.
 */
#include "battle/units/RoleSeeding.h"

#include "battle/units/Role.h"
#include "data/config/BattleConfigs.h"
#include "data/config/ConfigManager.h"
#include "engine/Log.h"
#include "progression/EquipmentSystem.h"
#include "progression/TrainingSystem.h"

#include <set>

namespace vornel {

namespace {

// For example, 1.5 x 101 = 151.5 becomes 151.
int Scaled(float factor, int value) {
  // Single precision, as the tables were balanced with it; truncation toward zero.
  return static_cast<int>(factor * static_cast<float>(value));
}

}  // namespace

// Either system may be null; its part of the seed then stays empty.
RoleSeeding::PlayerSeed RoleSeeding::BuildPlayerSeed(const TrainingSystem* training,
                                                     const EquipmentSystem* equipment,
                                                     std::vector<int> runPassiveSkills) {
  PlayerSeed seed;
  if (training != nullptr) {
    for (const auto& [group, level] : training->GetTrainingPropertys()) {
      (void)level;
      seed.trained.emplace_back(static_cast<PropertyTypes>(group), training->GetProperty(group));
    }
  }
  if (equipment != nullptr) {
    // Merges the keys of both maps, so a type with flat and per-mille sums gives one entry.
    // Listing it once per map would count both of its sums twice.
    std::set<int> types;
    for (const auto& [type, sum] : equipment->Propertys) types.insert(type);
    for (const auto& [type, sum] : equipment->PercPropertys) types.insert(type);
    for (int type : types) {
      seed.equipment.push_back({static_cast<PropertyTypes>(type), equipment->GetProperty(type),
                                equipment->GetPercProperty(type)});
    }
  }
  seed.runPassiveSkills = std::move(runPassiveSkills);
  return seed;
}

void RoleSeeding::SeedRole(Role& role) {
  // A role whose RoleCfg was not found has no passive skills to add.
  if (role.Config() == nullptr) return;
  for (int skill : role.Config()->PassiveSkill) {
    if (skill != 0) role.AddPassiveSkill(skill);
  }
}

void RoleSeeding::SeedPlayer(Role& role, const PlayerSeed& seed) {
  SeedRole(role);
  PlayerBonuses(role, seed);
}

void RoleSeeding::PlayerBonuses(Role& role, const PlayerSeed& seed) {
  Propertys& p = role.Properties();
  // On a role with nothing committed yet, this queues the full value, which adds to the
  // equipment's. Trained attack 100 with equipment of +20 and 100 per mille gives 120 x 1100 /
  // 1000 = 132, before any config scaling.
  for (const auto& [type, value] : seed.trained) p.SetBaseProperty(type, value);
  for (const PropertyData& bonus : seed.equipment) {
    p.ModifyBaseData(bonus.PropertyType, bonus.BaseValue);
    p.ModifyPrecData(bonus.PropertyType, bonus.PercValue);
  }
  for (int skill : seed.runPassiveSkills) role.AddPassiveSkill(skill);
}

void RoleSeeding::AfterPlayerModel(Role& role, std::optional<std::pair<int, int>> savedState,
                                   bool isHard) {
  // The bonus first: a raised maximum lifts the current value with it, which must not add to
  // the saved numbers of a resumed run.
  if (!isHard) role.AddPassiveSkill(NormalDifficultyBlessing);
  // A saved health of 0 counts as no saved state, and the saved poise is then ignored as well.
  if (savedState && savedState->first != 0) {
    // The saved numbers are current values: the maxima must be in place first.
    role.Properties().UpdateLogic();
    // Queues the distance from the value just committed. With 1000 committed and 300 saved, that
    // is -700, and the next commit lands on 300. A saved number above the maximum is cut to the
    // maximum there.
    role.Properties().SetDynamicProperty(PropertyTypes::Health_Point, savedState->first);
    role.Properties().SetDynamicProperty(PropertyTypes::Poise_Point, savedState->second);
  }
}

void RoleSeeding::SeedEnemy(Role& role, const MonsterCfg& monster, bool isHard) {
  SeedRole(role);
  MonsterBonuses(role, monster, isHard);
}

void RoleSeeding::MonsterBonuses(Role& role, const MonsterCfg& monster, bool isHard) {
  const float f = isHard ? HardEnemyFactor : 1.0f;
  Propertys& p = role.Properties();
  p.ModifyBaseData(PropertyTypes::Health_Point, Scaled(f, monster.Hp));
  p.ModifyBaseData(PropertyTypes::Attack_Point, Scaled(f, monster.Atk));
  p.ModifyBaseData(PropertyTypes::Defense_Point, Scaled(f, monster.Def));
  p.ModifyBaseData(PropertyTypes::Magical_Defense_Point, Scaled(f, monster.Defm));
  // Adds to the base poise of 1000 from the role's constructor: a Blk of 500 on hard gives 1000 +
  // 750 = 1750.
  p.ModifyBaseData(PropertyTypes::Poise_Point, Scaled(f, monster.Blk));
  p.ModifyBaseData(PropertyTypes::Critical_Rate, monster.Cri);
  p.ModifyBaseData(PropertyTypes::Dodge_Rate, monster.Dodge);
  for (int skill : monster.PassiveSkills) {
    // An id without a row is reported and skipped, and the rest of the list still applies. A 0
    // without a row is passed over silently.
    if (ConfigManager::CheckConfigByID<PassiveSkillCfg>(skill)) {
      role.AddPassiveSkill(skill);
    } else if (skill != 0) {
      engine::Log::Warn("MonsterCfg {}: passive skill {} is not in PassiveSkillCfg; skipped",
                        monster.ID, skill);
    }
  }
}

}  // namespace vornel
