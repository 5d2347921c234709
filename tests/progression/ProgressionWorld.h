#pragma once

// The player's world for tests: the real player container with every progression aspect,
// over the small tables in tests/progression/fixtures/Config (then the shipped ones for
// the battle), a temporary save folder, a set local clock (no zone offset), a seeded random source,
// empty scenes so a chapter start really starts its battle, and every bus message recorded.
//
//   ProgressionWorld world;                 // 2025-03-10 12:00, seed 7, a new player
//   world.Get<WalletSystem>().GoldGet(5, true);
//   EXPECT_EQ(world.Count("CALLBACK_FRESH_GOLD"), 1);
//   world.Relaunch();                       // a new container over the same save folder

#include <chrono>
#include <cstdint>
#include <deque>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "app/PlayerManager.h"
#include "battle/BattleManager.h"
#include "campaign/ChapterSystem.h"
#include "core/MsgData.h"
#include "core/MsgDefine.h"
#include "core/MsgManager.h"
#include "data/assets/LoadManager.h"
#include "data/config/ConfigManager.h"
#include "data/save/GameDataManager.h"
#include "data/text/TextManager.h"
#include "engine/app/App.h"
#include "engine/routines/RoutineScheduler.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ISceneSource.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/Clock.h"
#include "engine/services/Random.h"
#include "engine/services/TempDataDir.h"
#include "engine/services/Time.h"
#include "ui/core/UIManager.h"

namespace vornel::test {

class ProgressionWorld {
 public:
  // One message as it was sent.
  struct Sent {
    std::string key;
    int arg1 = 0;
    int arg2 = 0;
    std::string msg1;
    std::string msg2;
  };

  explicit ProgressionWorld(engine::DateTime local = {2025, 3, 10, 12}, std::uint32_t seed = 7) {
    engine::SceneManager::Reset();
    engine::Time::Reset();
    engine::SceneManager::SetSceneSource(&m_scenes);
    ConfigManager::ResetInstance();
    ConfigManager::SetTextSource(Tables());
    engine::Random::Seed(seed);
    SetTime(local);
    engine::GameObject* root = engine::GameObject::Create("GameBase");
    engine::GameObject::DontDestroyOnLoad(root);
    LoadManager::Instance().InitializeManager(&root->AddComponent<Host>());
    engine::SceneManager::LoadScene(LoadManager::LOBBY_SCENE_ID);
    for (const MsgDefine::Entry& entry : MsgDefine::kBusKeys) {
      m_listeners.push_back(Listener{std::string(entry.value), &sent});
      MsgManager::Instance().AddObserver(entry.value,
                                         MsgHandler(&m_listeners.back(), &Listener::On));
    }
    app.SetFixedFrameTime(0.1f);
    Launch();
  }

  ~ProgressionWorld() {
    ChapterSystem::SetHooks({});
    BattleManager::ResetInstance();
    PlayerManager::ResetInstance();
    UIManager::ResetInstance();
    LoadManager::ResetInstance();
    GameDataManager::ResetInstance();
    MsgManager::ResetInstance();
    TextManager::ResetInstance();
    ConfigManager::SetTextSource({});
    ConfigManager::ResetInstance();
    engine::RoutineScheduler::Reset();
    engine::SceneManager::Reset();
    engine::SceneManager::SetSceneSource(nullptr);
    engine::Lifecycle::Reset();
    engine::Time::Reset();
    engine::Clock::Reset();
    engine::Random::Reset();
  }

  ProgressionWorld(const ProgressionWorld&) = delete;
  ProgressionWorld& operator=(const ProgressionWorld&) = delete;

  // The fixture tables for progression and campaign, then the shipped tables for what a
  // started battle reads besides (roles, monsters, dialogue).
  static ConfigManager::TextSource Tables() {
    const std::string root = std::string(VORNEL_SOURCE_DIR);
    auto progression = ConfigManager::FolderTextSource(root + "/tests/progression/fixtures");
    auto shipped = ConfigManager::FolderTextSource(root + "/assets");
    return [progression, shipped](const std::string& path) -> std::optional<std::string> {
      if (auto text = progression(path)) return text;
      return shipped(path);
    };
  }

  // Builds and starts the player container over the current save folder.
  void Launch() { PlayerManager::Instance().InitializeManager(nullptr); }
  // The game closed and started again: new save service and container, same folder.
  void Relaunch() {
    BattleManager::ResetInstance();
    PlayerManager::ResetInstance();
    GameDataManager::ResetInstance();
    Launch();
  }

  // Steps frames until the scene change of a battle start (or the way back) has ended.
  void RunUntilLoaded() {
    for (int frame = 0; frame < 300 && LoadManager::Instance().IsLoading(); ++frame) app.Step();
    if (LoadManager::Instance().IsLoading()) throw std::logic_error("the scene never loaded");
  }

  template <typename T>
  T& Get() const {
    T* aspect = PlayerManager::Instance().GetAspect<T>();
    if (aspect == nullptr) throw std::logic_error("the player container has no such aspect");
    return *aspect;
  }

  static void SetTime(const engine::DateTime& local) {
    engine::Clock::Set(engine::Clock::FromUtc(local), std::chrono::seconds(0));
  }
  static void Advance(std::chrono::milliseconds by) { engine::Clock::Advance(by); }

  // Messages of one key, in order.
  std::vector<Sent> Of(std::string_view key) const {
    std::vector<Sent> out;
    for (const Sent& s : sent) {
      if (s.key == key) out.push_back(s);
    }
    return out;
  }
  int Count(std::string_view key) const { return static_cast<int>(Of(key).size()); }
  // Keys in send order, only those in `keys` (all when empty).
  std::vector<std::string> Keys(std::vector<std::string_view> keys = {}) const {
    std::vector<std::string> out;
    for (const Sent& s : sent) {
      bool wanted = keys.empty();
      for (std::string_view k : keys) wanted = wanted || s.key == k;
      if (wanted) out.push_back(s.key);
    }
    return out;
  }
  void ClearSent() { sent.clear(); }

  std::vector<Sent> sent;
  engine::testing::TempDataDir dataDir;
  engine::App app;

 private:
  struct Listener {
    std::string key;
    std::vector<Sent>* out;
    void On(MsgData& msg) { out->push_back({key, msg.arg1, msg.arg2, msg.msg1, msg.msg2}); }
  };

  // Empty scenes by index: 0 boot, 1 loading, 2 lobby, 3 a chapter map.
  class Scenes : public engine::ISceneSource {
   public:
    int SceneCount() const override { return 4; }
    std::string SceneName(int index) const override {
      static const char* const names[] = {"Boot", "Loading", "Lobby", "Map"};
      return names[index];
    }
    void Build(int index, engine::Scene& scene) override { scene.CreateRoot(SceneName(index)); }
  };
  class Host : public engine::Behaviour {};

  Scenes m_scenes;
  std::deque<Listener> m_listeners;
};

}  // namespace vornel::test
