// The real game, headless, over the repository's bundles: boot to the first screen, a rendered
// frame with the lobby open, and save writes (a small record and a 200-piece backpack), each
// with the heap allocations it makes. Percentiles are of single iterations.
#include <benchmark/benchmark.h>

#include "support/AllocationCounter.h"

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "app/GameBase.h"
#include "app/GameRunner.h"
#include "app/PlayerManager.h"
#include "campaign/ChapterSystem.h"
#include "data/assets/BundleBuilder.h"
#include "data/assets/LoadManager.h"
#include "data/assets/ResConst.h"
#include "data/assets/ResourceManager.h"
#include "data/assets/SceneSource.h"
#include "data/config/ConfigManager.h"
#include "data/save/BackPackSaveData.h"
#include "data/save/GameDataManager.h"
#include "data/save/SaveCodec.h"
#include "data/save/SaveKey.h"
#include "data/save/WalletSaveData.h"
#include "engine/Log.h"
#include "engine/app/App.h"
#include "engine/platform/NullWindowBackend.h"
#include "engine/render/SceneDrawer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/Paths.h"
#include "engine/services/Screen.h"
#include "engine/ui/ToolkitComponents.h"
#include "engine/ui/UiSystem.h"
#include "platform/AdSettings.h"
#include "ui/core/UIManager.h"

namespace {

using namespace vornel;
using Clock = std::chrono::steady_clock;

// A folder of this run's own (bundles, saves), gone when the run ends.
std::filesystem::path Scratch() {
  struct Folder {
    std::filesystem::path path;
    ~Folder() {
      std::error_code ignored;
      std::filesystem::remove_all(path, ignored);
    }
  };
  static const Folder dir = [] {
    auto d = std::filesystem::temp_directory_path() / ("vornel_bench_" + std::to_string(getpid()));
    std::filesystem::remove_all(d);
    BundleBuilder().Build(std::string(VORNEL_SOURCE_DIR) + "/assets", (d / "bundles").string());
    return Folder{d};
  }();
  return dir.path;
}

// Median and 99th percentile of per-iteration times, as counters in microseconds.
void ReportPercentiles(benchmark::State& state, std::vector<double>& us) {
  if (us.empty()) return;
  std::sort(us.begin(), us.end());
  state.counters["median_us"] = us[us.size() / 2];
  state.counters["p99_us"] = us[std::min(us.size() - 1, us.size() * 99 / 100)];
}

// Rendered frames of a warm game, one per iteration: percentiles and allocations per frame.
void MeasureFrames(benchmark::State& state, engine::App& app) {
  std::vector<double> us;
  us.reserve(1 << 20);
  std::int64_t frames = 0;
  const std::int64_t before = bench::AllocationCount();
  for (auto _ : state) {
    const auto start = Clock::now();
    app.Step();
    // Samples past the reserve are dropped, so the measuring itself never allocates.
    if (us.size() < us.capacity())
      us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    ++frames;
  }
  state.counters["allocs/frame"] =
      static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(frames);
  ReportPercentiles(state, us);
}

struct HeadlessGame {
  engine::NullWindowBackend window{1080, 1920};
  engine::SceneDrawer drawer;
  engine::App app{&window, &drawer};
  SceneSource scenes;

  HeadlessGame() {
    GameRunner::Shutdown();
    engine::Log::SetLevel("off");
    ResConst::SetDataPath((Scratch() / "bundles").string() + "/");
    engine::Paths::SetDataDir(Scratch() / "data");
    engine::Screen::SetSize({1080.f, 1920.f});
    engine::UiSystem::SetRenderer(&window.Renderer());
    AdSettings::Current().instant = true;
    app.SetFixedFrameTime(1.0f / 60.0f);
  }
  ~HeadlessGame() {
    GameRunner::Shutdown();
    engine::SceneManager::SetSceneSource(nullptr);
    engine::UiSystem::SetRenderer(nullptr);
  }

  // Boot as vornel does, then run frames until the first screen is open.
  void Boot() {
    engine::RegisterToolkitComponents();
    ResourceManager::Instance().Initialize();
    ConfigManager::CheckOrInitAllConfigs();
    GameBase::RegisterComponent();
    scenes.Load();
    engine::SceneManager::SetSceneSource(&scenes);
    engine::SceneManager::LoadScene(0);
    engine::GameObject* root = engine::GameObject::FindInScenes("GameBase");
    if (root == nullptr) root = engine::GameObject::Create("GameBase");
    root->AddComponent<GameBase>();
    for (int i = 0; i < 10 && !UIManager::Instance().CheckUI("TranLanUI") &&
                    !UIManager::Instance().CheckUI("StartUI");
         ++i) {
      app.Step();
    }
  }
};

void BM_BootToFirstScreen(benchmark::State& state) {
  std::vector<double> us;
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove_all(Scratch() / "data");
    {
      HeadlessGame game;
      state.ResumeTiming();
      const auto start = Clock::now();
      game.Boot();
      us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
      state.PauseTiming();
    }
    state.ResumeTiming();
  }
  ReportPercentiles(state, us);
}
BENCHMARK(BM_BootToFirstScreen)->Unit(benchmark::kMillisecond)->Iterations(20);

// The lobby scene loaded (it opens the lobby screen itself) and left to settle; then frames.
void BM_LobbyFrame(benchmark::State& state) {
  HeadlessGame game;
  game.Boot();
  engine::SceneManager::LoadScene(2);
  for (int i = 0; i < 600; ++i) game.app.Step();
  if (!UIManager::Instance().CheckUI("LobbyUI")) {
    state.SkipWithError("the lobby screen did not open");
    return;
  }
  MeasureFrames(state, game.app);
}
BENCHMARK(BM_LobbyFrame)->Unit(benchmark::kMicrosecond);

// Chapter 1 started from the chapter system as the stage screen does; the load is measured in
// CPU time (the loading screen's fixed pauses cost none), then rendered frames of the fight
// with every battle screen open.
struct BattleGame : HeadlessGame {
  double loadCpuMs = 0.0;
  bool started = false;

  static double CpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
  }

  void StartChapterOne() {
    Boot();
    auto* chapters = PlayerManager::Instance().GetAspect<ChapterSystem>();
    if (chapters == nullptr) return;
    const double before = CpuMs();
    if (!chapters->ChapterStart(1, eChapterDif::Normal)) return;
    // Until the fight is on: the controls open and the loading screen gone.
    for (int i = 0; i < 3600 && (!UIManager::Instance().CheckUI("BattleControllUI") ||
                                 LoadManager::Instance().IsLoading());
         ++i) {
      app.Step();
    }
    loadCpuMs = CpuMs() - before;
    started = UIManager::Instance().CheckUI("BattleControllUI");
  }
};

void BM_BattleLoad(benchmark::State& state) {
  std::vector<double> ms;
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove_all(Scratch() / "data");
    {
      BattleGame game;
      game.StartChapterOne();
      if (!game.started) {
        state.SkipWithError("chapter 1 did not start");
        return;
      }
      ms.push_back(game.loadCpuMs);
    }
    state.ResumeTiming();
  }
  std::sort(ms.begin(), ms.end());
  state.counters["cpu_ms_median"] = ms[ms.size() / 2];
  state.counters["cpu_ms_max"] = ms.back();
}
BENCHMARK(BM_BattleLoad)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_BattleScreensFrame(benchmark::State& state) {
  std::filesystem::remove_all(Scratch() / "data");
  BattleGame game;
  game.StartChapterOne();
  if (!game.started) {
    state.SkipWithError("chapter 1 did not start");
    return;
  }
  // Past the openings (the first line of dialogue opens its screen); every image was loaded
  // behind the loading screen.
  for (int i = 0; i < 120; ++i) game.app.Step();
  MeasureFrames(state, game.app);
}
BENCHMARK(BM_BattleScreensFrame)->Unit(benchmark::kMicrosecond)->Iterations(3000);

template <typename Fill>
void SaveWrite(benchmark::State& state, Fill fill) {
  HeadlessGame game;
  engine::Paths::EnsureDataDir();
  GameDataManager::Instance().InitializeManager(nullptr);
  auto record = fill();
  GameDataManager::Instance().Save(record);  // warm: folders made, buffers sized
  std::vector<double> us;
  const std::int64_t before = bench::AllocationCount();
  for (auto _ : state) {
    const auto start = Clock::now();
    benchmark::DoNotOptimize(GameDataManager::Instance().Save(record));
    us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
  }
  state.counters["allocs/save"] = static_cast<double>(bench::AllocationCount() - before) /
                                  static_cast<double>(state.iterations());
  ReportPercentiles(state, us);
}

void BM_SaveWallet(benchmark::State& state) {
  SaveWrite(state, [] {
    WalletSaveData wallet;
    wallet.Gold = 123456;
    return wallet;
  });
}
BENCHMARK(BM_SaveWallet)->Unit(benchmark::kMicrosecond);

BackPackSaveData Backpack200() {
  BackPackSaveData pack;
  for (int id = 1; id <= 200; ++id) {
    EquipmentData piece;
    piece.ID = id;
    piece.CfgID = 100 + id % 60;
    piece.Level = id % 30;
    piece.keyValues["Init"] = 1;
    piece.keyValues["rare"] = id % 5;
    piece.plusProperty[1 + id % 7] = 10 * id;
    piece.plusProperty[8 + id % 5] = 5 * id;
    pack.Equipments[id] = piece;
    pack.EquipmentFrames[100 + id % 60] = id;
  }
  for (int item = 1; item <= 20; ++item) pack.Items[1000 + item] = item;
  return pack;
}

void BM_SaveBackpack200(benchmark::State& state) {
  SaveWrite(state, Backpack200);
}
BENCHMARK(BM_SaveBackpack200)->Unit(benchmark::kMicrosecond);

// Where a backpack save's time goes: the record's text and its cipher (the game's CPU work),
// then the durable write (temporary file, flush, rename, folder flush), which is the disk's.
void BM_SaveBackpack200Split(benchmark::State& state) {
  HeadlessGame game;
  engine::Paths::EnsureDataDir();
  GameDataManager::Instance().InitializeManager(nullptr);
  const std::filesystem::path file = GameDataManager::Instance().FilePath("BackPackSaveData");
  BackPackSaveData pack = Backpack200();
  std::string text, enciphered;
  std::vector<double> encodeUs, writeUs;
  for (auto _ : state) {
    const auto start = Clock::now();
    text.clear();
    SaveValue<BackPackSaveData>::Write(text, pack);
    SaveCodec::EncodeInto(text, SaveCipherKey(), enciphered);
    const auto encoded = Clock::now();
    benchmark::DoNotOptimize(AtomicFile::Write(file, enciphered));
    encodeUs.push_back(std::chrono::duration<double, std::micro>(encoded - start).count());
    writeUs.push_back(std::chrono::duration<double, std::micro>(Clock::now() - encoded).count());
  }
  std::sort(encodeUs.begin(), encodeUs.end());
  std::sort(writeUs.begin(), writeUs.end());
  const auto p99 = [](const std::vector<double>& v) {
    return v[std::min(v.size() - 1, v.size() * 99 / 100)];
  };
  state.counters["encode_median_us"] = encodeUs[encodeUs.size() / 2];
  state.counters["encode_p99_us"] = p99(encodeUs);
  state.counters["write_median_us"] = writeUs[writeUs.size() / 2];
  state.counters["write_p99_us"] = p99(writeUs);
}
BENCHMARK(BM_SaveBackpack200Split)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
