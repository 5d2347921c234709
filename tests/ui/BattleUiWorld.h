#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/BattleManager.h"
#include "core/MsgData.h"
#include "core/MsgManager.h"
#include "data/assets/LoadManager.h"
#include "data/save/ChapterCacheData.h"
#include "data/save/GameDataManager.h"
#include "engine/Log.h"
#include "engine/routines/RoutineScheduler.h"
#include "engine/scene/ISceneSource.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "ui/UiWorld.h"

namespace vornel::test {

// The scenes a battle needs: 0 boot, 1 loading, 2 lobby, 3 a map with the nodes and anchors of
// the battle scenes.
class BattleScenes : public engine::ISceneSource {
 public:
  int SceneCount() const override { return 4; }
  std::string SceneName(int index) const override {
    static const char* const names[] = {"Boot", "Loading", "Lobby", "Map"};
    return names[index];
  }
  void Build(int index, engine::Scene& scene) override {
    if (index != 3) {
      scene.CreateRoot(SceneName(index));
      return;
    }
    scene.CreateRoot("Map")->SetTag("Node_Map");
    engine::GameObject* player = scene.CreateRoot("Player");
    player->SetTag("Node_Player");
    engine::GameObject::Create("player_point", player)
        ->GetTransform()
        .SetLocalPosition({0.f, 0.f, -2.f});
    engine::GameObject* enemy = scene.CreateRoot("Enemy");
    enemy->SetTag("Node_Enemy");
    enemy->GetTransform().SetLocalPosition({0.f, 0.f, 2.f});
    engine::GameObject::Create("enemyPoint", enemy);
    scene.CreateRoot("Main Camera")->SetTag("Node_Cam");
  }
};

// A UiWorld that also runs battles: the real UI assets plus the battle screens' assets named
// by `ExtraAssets`, content tables given per test (`tables`, by table name, plus the text
// table of UiWorld and `texts`), an empty save folder, and a scene loader over BattleScenes.
class BattleUiWorld : public UiWorld {
 public:
  static void SetUpBattleAssets(const std::vector<std::string>& extraAssets) {
    UiWorld::SetUpTestSuite();
    const std::filesystem::path source = VORNEL_SOURCE_DIR;
    const std::filesystem::path src = Root() / "src";
    for (const std::string& path : extraAssets) {
      std::filesystem::create_directories((src / path).parent_path());
      std::filesystem::copy_file(source / "assets" / path, src / path,
                                 std::filesystem::copy_options::overwrite_existing);
    }
    // Map blocks "Map/Test/Short", "Map/Test/Mid", "Map/Test/Long".
    std::filesystem::create_directories(src / "Map/Test");
    for (const auto& entry : std::filesystem::directory_iterator(source / "tests/campaign/fixtures/Map"))
      std::filesystem::copy_file(entry.path(), src / "Map/Test" / entry.path().filename(),
                                 std::filesystem::copy_options::overwrite_existing);
    BundleBuilder().Build(src.string(), (Root() / "out").string());
  }

  BattleUiWorld() {
    std::error_code ec;
    std::filesystem::remove_all(Root() / "data", ec);
    GameDataManager::ResetInstance();
    BattleManager::ResetInstance();
    LoadManager::ResetInstance();
    engine::SceneManager::SetSceneSource(&scenes);
    // These tables replace UiWorld's: read them afresh.
    ConfigManager::ResetInstance();
    ConfigManager::SetTextSource([this](const std::string& path) -> std::optional<std::string> {
      const std::string name = path.substr(path.find('/') + 1);
      if (name == "TextCfg")
        return std::string(
                   "131085|点击屏幕开始|Tap to start|點選螢幕開始|點擊屏幕開始|タップしてスタート\n") +
               texts;
      auto it = tables.find(name);
      return it != tables.end() ? it->second : std::string();
    });
    engine::GameObject::DontDestroyOnLoad(&host->GetGameObject());
    LoadManager::Instance().InitializeManager(host);
    ResourceManager::Instance().InitializeManager(host);  // pumps asynchronous loads
    engine::SceneManager::LoadScene(2);
  }

  ~BattleUiWorld() override {
    BattleManager::ResetInstance();
    LoadManager::ResetInstance();
    GameDataManager::ResetInstance();
    engine::RoutineScheduler::Reset();
    engine::SceneManager::Reset();
    engine::SceneManager::SetSceneSource(nullptr);
    engine::Lifecycle::Reset();
  }

  // Reads the text table again, with `texts` (call once they are set).
  void ReloadTexts() {
    TextManager::ResetInstance();
    TextManager::Instance().InitializeManager(nullptr);
    TextManager::SetLanguageType(LanguageType::en);
  }

  // Starts a battle of `chapter` at wave index `wave` and steps frames until it has loaded.
  std::shared_ptr<ChapterCacheData> StartBattle(int chapter, int wave = 0) {
    auto record = std::make_shared<ChapterCacheData>(chapter);
    record->Wave = wave;
    EXPECT_TRUE(BattleManager::Instance().StartBattle(record));
    for (int frame = 0; frame < 300 && LoadManager::Instance().IsLoading(); ++frame) app.Step();
    EXPECT_FALSE(LoadManager::Instance().IsLoading());
    return record;
  }

  // Taps the middle of an object's graphic through the pointer path.
  void TapOn(engine::GameObject* go) {
    ASSERT_NE(go, nullptr);
    auto* graphic = go->GetComponent<engine::Graphic>();
    ASSERT_NE(graphic, nullptr) << go->Name();
    const engine::Rect r = graphic->ScreenRectUi();
    TapAt(r.x + r.width / 2, r.y + r.height / 2);
  }

  // Records every delivery of `key` (its boolArg and arg1) while the test runs.
  struct Seen {
    bool flag;
    int arg1;
    std::string msg1;
  };
  struct Listener {
    std::vector<Seen> seen;
    void On(MsgData& msg) { seen.push_back({msg.boolArg, msg.arg1, msg.msg1}); }
  };
  Listener& Listen(std::string_view key) {
    auto& listener = listeners[std::string(key)];
    if (!listener) {
      listener = std::make_unique<Listener>();
      MsgManager::Instance().AddObserver(key, MsgHandler(listener.get(), &Listener::On));
    }
    return *listener;
  }

  // Blocks 1, 2 and 3 of lengths 10, 20 and 30; 9 names a model that does not exist.
  static constexpr const char* kMapBlocks =
      "1|Map/Test/Short|10\n2|Map/Test/Mid|20\n3|Map/Test/Long|30\n9|Map/Test/Missing|10\n";

  std::map<std::string, std::string> tables{{"MapBlockCfg", kMapBlocks}};
  std::string texts;
  BattleScenes scenes;
  std::map<std::string, std::unique_ptr<Listener>> listeners;
};

}  // namespace vornel::test
