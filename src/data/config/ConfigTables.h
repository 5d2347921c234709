#pragma once

// Every record type of the game's content tables, for code that walks all tables (loading all
// at boot, the data checker, the fuzz entry point).

#include "data/config/BattleConfigs.h"
#include "data/config/CampaignConfigs.h"
#include "data/config/ProgressionConfigs.h"
#include "data/config/TextCfg.h"

namespace vornel {

template <typename... Ts>
struct ConfigTypeList {};

using AllConfigTypes =
    ConfigTypeList<BuffCfg, ChapterCfg, ChapterChoiceCfg, ChapterEventCfg, ChapterLevelCfg,
                   CharacterCfg, DialogueCfg, DialogueGroupCfg, EquipmentCfg, EquipPlusPropertyCfg,
                   GemsCfg, ItemCfg, MapBlockCfg, MissionCfg, ModelCfg, MonsterCfg, PassiveSkillCfg,
                   RoleCfg, ShopCfg, SkillCfg, TextCfg, TraningCfg, TraningGroupCfg, WaveCfg>;

// Calls `f.template operator()<T>()` for every record type, in the order above. Use with a
// template lambda: ForEachConfigType([&]<typename T>() { ... });
template <typename F>
void ForEachConfigType(F&& f) {
  [&]<typename... Ts>(ConfigTypeList<Ts...>) {
    (f.template operator()<Ts>(), ...);
  }(AllConfigTypes{});
}

}  // namespace vornel
