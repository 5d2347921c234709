// One logic frame of a fight: two roles (or 8 or 32 pairs) trading blows (wind-up, blow,
// damage, poise damage, recovery, breaks and stuns) with three buffs each, through the real battle
// container.
//
// The counting operator new of support/AllocationCounter counts heap allocations; once the
// fight is warm the counter "allocs/iter" should read 0 (pools for actions, handlers, change
// records, buffs and bus payloads). The count is reported, not enforced.

#include "battle/EndlessBattleLogic.h"
#include "battle/buffs/BaseBuff.h"
#include "battle/skills/SkillSystem.h"
#include "battle/units/Role.h"
#include "battle/units/UnitSystem.h"
#include "core/Container.h"
#include "core/DestroyExtensions.h"
#include "core/MsgDefine.h"
#include "core/MsgHandler.h"
#include "core/MsgManager.h"
#include "core/StartExtensions.h"
#include "data/config/ConfigManager.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/Random.h"

#include <benchmark/benchmark.h>

#include "support/AllocationCounter.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using vornel::PropertyTypes;
using vornel::Role;

// Small tables: two fighters with one basic attack each and the six buffs they wear.
const std::map<std::string, std::string, std::less<>>& Tables() {
  static const std::map<std::string, std::string, std::less<>> tables = {
      {"Config/RoleCfg",
       "1|0|0|500|100|0|0|0|0|0|0|0||0|200|250|1500|1|Role/a|0\n"
       "2|0|0|600|101|1|0|0|0|0|0|0||0|200|300|1200|1|Role/b|0\n"},
      {"Config/EquipmentCfg",
       "100|0|0|0|1|1|0|2|18|2|0.05|0|1000|Equipment/a|8|1|20\n"
       "101|0|0|0|2|1|0|2|18|2|0.05|0|1000|Equipment/b|8|1|20\n"},
      {"Config/SkillCfg",
       "101|Cut|cut|AttackHandler|2|150|Attack|2||Attack/S1,Attack/S2|240|120|0|Effects/Hit|"
       "Hit/H1,Hit/H2|1\n"
       "102|Thrust|thrust|AttackHandler|2|120|Attack|2||Attack/S1,Attack/S2|300|90|60|Effects/Hit|"
       "Hit/H1,Hit/H2|1\n"},
      {"Config/BuffCfg",
       "10002|Stun|DizBuff|DizBuff|0|||0||0|||\n"
       "20001|Samurai|Samurai|SamuraiBuff|0|||0||0|||\n"
       "20002|Rock|Rock|RockBuff|0|||0||0|||\n"
       "20003|Suck|Suck|SuckBloodBuff|0|||0||0|Effects/Heal||\n"
       "20004|Monk|Monk|MonkBuff|0|||0||0|||\n"
       "20005|Guard|Guard|DefensePoiseBuff|0|||0||0|||\n"
       "20006|Blade|Blade|BladeHitBuff|0|||0||0|||\n"},
      {"Config/PassiveSkillCfg", ""},
      {"Config/ModelCfg", "1|Models/None|1000|\n"},
  };
  return tables;
}

// The screens and the camera listen to these while a battle runs; without listeners the bus
// would drop (and free) each payload instead of pooling it.
struct Screens {
  void On(vornel::MsgData&) {}
  std::vector<std::string_view> keys = {
      vornel::MsgDefine::BATTLE_SHOW_INFO,
      vornel::MsgDefine::MSG_SHAKE_CAM,
      vornel::MsgDefine::BATTLE_ON_PLAYER_ATTACK,
      vornel::MsgDefine::BATTLE_ON_PLAYER_BLOCK,
      vornel::MsgDefine::BATTLE_ON_PLAYER_PERFECT_BLOCK,
      vornel::MsgDefine::BATTLE_CHASECOUNT,
      vornel::MsgDefine::BATTLE_CHASECOUNT_END,
      vornel::MsgDefine::BATTLE_PLAYER_GET_BUFF,
      vornel::MsgDefine::BATTLE_PLAYER_REMOVE_BUFF,
      vornel::MsgDefine::BATTLE_PLAYER_BUFF_FRESH,
  };
};

void BM_BattleFrame_Fight(benchmark::State& state) {
  vornel::ConfigManager::ResetInstance();
  vornel::ConfigManager::SetTextSource([](const std::string& path) -> std::optional<std::string> {
    const auto found = Tables().find(path);
    // The other battle systems find empty tables.
    return found == Tables().end() ? std::string() : found->second;
  });
  engine::SceneManager::Reset();
  engine::Random::Seed(11);
  Screens screens;
  for (auto key : screens.keys) {
    vornel::MsgManager::Instance().AddObserver(key, vornel::MsgHandler(&screens, &Screens::On));
  }
  {
    corvid::common::container::Container battle;
    auto logic =
        std::make_unique<vornel::EndlessBattleLogic>(0, std::vector<const vornel::WaveCfg*>{});
    vornel::BaseBattleLogic* raw = logic.get();
    raw->SetupSystems(battle, std::move(logic));
    corvid::common::structures::StartExtensions::OnStart(battle);
    auto* units = battle.GetAspect<vornel::UnitSystem>();
    auto* skills = battle.GetAspect<vornel::SkillSystem>();

    // `pairs` duels side by side: every broadcast of the battle reaches every role.
    const int pairs = static_cast<int>(state.range(0));
    std::vector<std::unique_ptr<Role>> players, enemies;
    std::vector<Role*> all;
    for (int i = 0; i < pairs; ++i) {
      players.push_back(std::make_unique<Role>(1, vornel::Camp::player));
      enemies.push_back(std::make_unique<Role>(2, vornel::Camp::enemy));
      all.push_back(players.back().get());
      all.push_back(enemies.back().get());
    }
    for (Role* role : all) {
      units->RegisterEntity(role);
      // Health for the whole run: the fight must not end while it is measured.
      role->Properties().ModifyBaseData(PropertyTypes::Health_Point, 1'000'000'000);
      role->Properties().ModifyBaseData(PropertyTypes::Attack_Point, 120);
      role->Properties().ModifyBaseData(PropertyTypes::Defense_Point, 15);
      role->Special().Subscribe();
      role->Properties().UpdateLogic();
    }
    for (int i = 0; i < pairs; ++i) {
      Role& player = *players[i];
      Role& enemy = *enemies[i];
      player.AddBuff(20001);
      player.AddBuff(20002);
      if (auto* suck = player.AddBuff(20003)) suck->SetValue({200});
      enemy.AddBuff(20004);
      enemy.AddBuff(20005);
      enemy.AddBuff(20006);
    }

    const auto frame = [&] {
      // The brains' part, kept trivial: strike again whenever free.
      for (int i = 0; i < pairs; ++i) {
        Role& player = *players[i];
        Role& enemy = *enemies[i];
        if (player.IsIdle()) player.UseSkill(101, enemy.UID);
        if (enemy.IsIdle()) enemy.UseSkill(102, player.UID);
      }
      units->OnUpdateLogic(30);
      units->OnLateUpdateLogic();
      skills->OnUpdate(0.03f);
    };
    // Warm: every pool has seen a break, a stun and its end.
    for (int i = 0; i < 2000; ++i) frame();

    std::vector<double> ns;
    ns.reserve(1 << 22);
    const long long start = vornel::bench::AllocationCount();
    for (auto _ : state) {
      const auto begin = std::chrono::steady_clock::now();
      frame();
      // The percentiles come from the first 4M frames: growing the samples would count as the
      // frame's allocation.
      if (ns.size() < ns.capacity()) {
        ns.push_back(
            std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - begin)
                .count());
      }
    }
    const long long made = vornel::bench::AllocationCount() - start;
    state.counters["allocs/iter"] =
        benchmark::Counter(static_cast<double>(made), benchmark::Counter::kAvgIterations);
    state.counters["allocs"] = static_cast<double>(made);
    state.counters["roles"] = 2.0 * pairs;
    std::sort(ns.begin(), ns.end());
    if (!ns.empty()) {
      state.counters["median_ns"] = ns[ns.size() / 2];
      state.counters["p99_ns"] = ns[std::min(ns.size() - 1, ns.size() * 99 / 100)];
    }
    benchmark::DoNotOptimize(
        players[0]->Properties().GetDynamicProperty(PropertyTypes::Health_Point));

    for (Role* role : all) {
      role->Special().Unsubscribe();
      units->UnregisterEntity(role);
    }
    units->OnUpdateLogic(30);
    corvid::common::structures::DestroyExtensions::OnDestroy(battle);
  }
  for (auto key : screens.keys) {
    vornel::MsgManager::Instance().RemoveObserver(key, vornel::MsgHandler(&screens, &Screens::On));
  }
  engine::SceneManager::Reset();
  engine::Lifecycle::Reset();
  engine::Random::Reset();
  vornel::ConfigManager::SetTextSource({});
  vornel::ConfigManager::ResetInstance();
}
BENCHMARK(BM_BattleFrame_Fight)->Arg(1)->Arg(8)->Arg(32);

// One telegram to all units with `range(0)` roles listed: an id no role reacts to (the attack
// cue every blow sends) and one every role takes (a skill check, which finds nothing queued).
// The first should cost the same whatever the count, the second grow with it, not its square.
void Broadcast(benchmark::State& state, int msg) {
  vornel::ConfigManager::ResetInstance();
  vornel::ConfigManager::SetTextSource([](const std::string& path) -> std::optional<std::string> {
    const auto found = Tables().find(path);
    return found == Tables().end() ? std::string() : found->second;
  });
  engine::SceneManager::Reset();
  {
    corvid::common::container::Container battle;
    auto logic =
        std::make_unique<vornel::EndlessBattleLogic>(0, std::vector<const vornel::WaveCfg*>{});
    vornel::BaseBattleLogic* raw = logic.get();
    raw->SetupSystems(battle, std::move(logic));
    corvid::common::structures::StartExtensions::OnStart(battle);
    auto* units = battle.GetAspect<vornel::UnitSystem>();
    std::vector<std::unique_ptr<Role>> roles;
    for (int i = 0; i < state.range(0); ++i) {
      roles.push_back(std::make_unique<Role>(1 + i % 2, i % 2 ? vornel::Camp::enemy
                                                              : vornel::Camp::player));
      units->RegisterEntity(roles.back().get());
    }
    auto* dispatcher = units->Dispatcher();
    const int sender = roles.front()->UID;
    dispatcher->DispatchMessage(sender, corvid::AI::MessageDispatcher::RECEIVER_ALL, msg);
    for (auto _ : state) {
      dispatcher->DispatchMessage(sender, corvid::AI::MessageDispatcher::RECEIVER_ALL, msg);
    }
    state.counters["receivers"] = static_cast<double>(state.range(0));
    for (auto& role : roles) units->UnregisterEntity(role.get());
    units->OnUpdateLogic(30);
    corvid::common::structures::DestroyExtensions::OnDestroy(battle);
  }
  engine::SceneManager::Reset();
  engine::Lifecycle::Reset();
  vornel::ConfigManager::SetTextSource({});
  vornel::ConfigManager::ResetInstance();
}

void BM_BroadcastIgnored(benchmark::State& state) {
  Broadcast(state, vornel::MsgDefine::MSG_AI_ATTACK_EFFECT);
}
BENCHMARK(BM_BroadcastIgnored)->Arg(16)->Arg(64)->Arg(256);

void BM_BroadcastTaken(benchmark::State& state) {
  Broadcast(state, vornel::MsgDefine::MSG_SKILL_CHECK);
}
BENCHMARK(BM_BroadcastTaken)->Arg(16)->Arg(64)->Arg(256);

}  // namespace

BENCHMARK_MAIN();
