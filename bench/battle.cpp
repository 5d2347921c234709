// Battle frame benchmark: a running battle's rendered frame (logic frame, interpolation,
// rendered-frame systems) over the real 15-system container must not allocate.
//
// The counting operator new of support/AllocationCounter counts heap allocations; the counter
// "allocs/iter" must read 0 once the battle runs. A non-zero count makes the benchmark report an
// error.

#include "battle/BattleControllor.h"
#include "battle/EndlessBattleLogic.h"
#include "core/Container.h"
#include "data/config/ConfigManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/SceneManager.h"

#include <benchmark/benchmark.h>

#include "support/AllocationCounter.h"

#include <cstdlib>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <vector>

namespace {

using vornel::BattleControllor;

// Rendered frames of state.range(0) microseconds, so both frames with and without a logic
// frame are measured.
void BM_BattleControllor_RenderedFrame(benchmark::State& state) {
  vornel::ConfigManager::SetTextSource(
      [](const std::string&) { return std::optional<std::string>(""); });
  engine::SceneManager::Reset();
  {
    corvid::common::container::Container battle;
    auto logic =
        std::make_unique<vornel::EndlessBattleLogic>(0, std::vector<const vornel::WaveCfg*>{});
    vornel::BaseBattleLogic* raw = logic.get();
    raw->SetupSystems(battle, std::move(logic));
    engine::GameObject* object =
        engine::GameObject::Create(std::string(BattleControllor::ObjectName));
    auto& controllor = object->AddComponent<BattleControllor>();
    controllor.SetBattle(&battle);
    controllor.OnStart();
    auto load = controllor.CreateLoadOperation();
    while (!load->isDone) load->Operate();
    const float frame = static_cast<float>(state.range(0)) / 1e6f;
    for (int i = 0; i < 16; ++i) controllor.OnUpdate(frame);

    const long long start = vornel::bench::AllocationCount();
    for (auto _ : state) controllor.OnUpdate(frame);
    const long long made = vornel::bench::AllocationCount() - start;
    state.counters["allocs/iter"] =
        benchmark::Counter(static_cast<double>(made), benchmark::Counter::kAvgIterations);
    if (made != 0) state.SkipWithError("a running battle frame allocated");
    benchmark::DoNotOptimize(controllor.LogicFrameCount());
  }
  engine::SceneManager::Reset();
  engine::Lifecycle::Reset();
  vornel::ConfigManager::SetTextSource({});
  vornel::ConfigManager::ResetInstance();
}
BENCHMARK(BM_BattleControllor_RenderedFrame)->Arg(16000)->Arg(33000);

}  // namespace

BENCHMARK_MAIN();
