#pragma once

#include <gtest/gtest.h>

#include <string>

#include "app/BootFixture.h"
#include "app/GameBase.h"
#include "app/GameRunner.h"
#include "app/PlayerManager.h"
#include "data/config/ConfigManager.h"
#include "data/assets/ResourceManager.h"
#include "data/assets/SceneSource.h"
#include "engine/app/App.h"
#include "engine/platform/NullWindowBackend.h"
#include "engine/render/SceneDrawer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/Clock.h"
#include "engine/services/Paths.h"
#include "engine/services/Random.h"
#include "engine/services/Screen.h"
#include "engine/services/TempDataDir.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/ToolkitComponents.h"
#include "engine/ui/UiSystem.h"
#include "ui/core/UIManager.h"

namespace vornel::test {

// The whole game, headless, in a 1080x1920 null window, with the repository's bundles and a
// fresh data folder: the real root behaviour boots every service and the player's container.
// A test plays it as a player would: it finds a control by its path in an open screen and
// taps it.
class LobbyGame : public ::testing::Test {
 public:
  LobbyGame() : window(1080, 1920) {
    GameRunner::Shutdown();
    GameBundles::Use();
    engine::Paths::SetDataDir(dataDir.Dir() / "player");
    engine::Screen::SetSize({1080.f, 1920.f});
    engine::UiSystem::SetRenderer(&window.Renderer());
    engine::Random::Seed(7);
    app.SetFixedFrameTime(1.0f / 30.0f);
  }
  ~LobbyGame() override {
    GameRunner::Shutdown();
    engine::SceneManager::SetSceneSource(nullptr);
    engine::UiSystem::SetRenderer(nullptr);
    engine::Screen::Reset();
    engine::Paths::Reset();
    GameBundles::Release();
  }

  // Boots the game and runs its first frames (the first screen opens).
  void Boot() {
    engine::RegisterToolkitComponents();
    ResourceManager::Instance().Initialize();
    ConfigManager::CheckOrInitAllConfigs();
    GameBase::RegisterComponent();
    scenes.Load();
    engine::SceneManager::SetSceneSource(&scenes);
    ASSERT_TRUE(engine::SceneManager::LoadScene(0));
    engine::GameObject* root = engine::GameObject::FindInScenes("GameBase");
    if (root == nullptr) root = engine::GameObject::Create("GameBase");
    root->AddComponent<GameBase>();
    Frames(3);
  }
  // Shuts the game down and boots it again on the same data folder (a restart).
  void Restart() {
    GameRunner::Shutdown();
    GameBundles::Use();
    engine::Screen::SetSize({1080.f, 1920.f});
    engine::UiSystem::SetRenderer(&window.Renderer());
    Boot();
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) app.Step();
  }
  // Runs frames until `done` holds (at most `limit` frames); false when it never did.
  template <typename F>
  bool FramesUntil(F done, int limit = 600) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      app.Step();
    }
    return done();
  }

  // The object at `path` ("LobbyUI/Frame/Tabs/Shop") under the open screen it starts with.
  engine::GameObject* Find(const std::string& path) const {
    const auto slash = path.find('/');
    UIBase* screen = UIManager::Instance().GetUI(path.substr(0, slash));
    if (screen == nullptr) return nullptr;
    if (slash == std::string::npos) return &screen->GetGameObject();
    return screen->GetGameObject().Find(path.substr(slash + 1));
  }
  std::string TextAt(const std::string& path) const {
    engine::GameObject* go = Find(path);
    auto* text = go != nullptr ? go->GetComponent<engine::Text>() : nullptr;
    return text != nullptr ? text->GetText() : "<no text at " + path + ">";
  }
  bool Shown(const std::string& path) const {
    engine::GameObject* go = Find(path);
    return go != nullptr && go->ActiveInHierarchy();
  }
  // Taps the middle of the control at `path`, as a finger would, and runs that frame and the
  // next (so what the tap opened has started).
  void Tap(const std::string& path) {
    engine::GameObject* go = Find(path);
    ASSERT_NE(go, nullptr) << "nothing at " << path;
    ASSERT_TRUE(go->ActiveInHierarchy()) << path << " is hidden";
    auto* graphic = go->GetComponent<engine::Graphic>();
    ASSERT_NE(graphic, nullptr) << path << " has no graphic to tap";
    const engine::Rect r = graphic->ScreenRectUi();
    window.Tap(r.x + r.width / 2, 1920.f - (r.y + r.height / 2));
    Frames(2);
  }
  bool IsOpen(std::string_view screen) const { return UIManager::Instance().CheckUI(screen); }

  template <typename T>
  T* Aspect() {
    return PlayerManager::Instance().GetAspect<T>();
  }

  engine::testing::TempDataDir dataDir;
  engine::NullWindowBackend window;
  engine::SceneDrawer drawer;
  engine::App app{&window, &drawer};
  SceneSource scenes;
};

}  // namespace vornel::test
