#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "app/BootFixture.h"
#include "app/GameBase.h"
#include "app/GameRunner.h"
#include "app/PlayerManager.h"
#include "core/MsgData.h"
#include "core/MsgDefine.h"
#include "core/MsgManager.h"
#include "data/config/ConfigManager.h"
#include "data/assets/ResourceManager.h"
#include "data/assets/SceneSource.h"
#include "engine/app/App.h"
#include "engine/driver/UiDriver.h"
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

// Notes every message of one key sent on the bus (the integer and text argument of each).
class Heard {
 public:
  explicit Heard(std::string_view key) : m_key(key) {
    MsgManager::Instance().AddObserver(m_key, MsgHandler(this, &Heard::On));
  }
  ~Heard() { MsgManager::Instance().RemoveObserver(m_key, MsgHandler(this, &Heard::On)); }
  const std::vector<int>& Args() const { return m_args; }
  const std::vector<std::string>& Texts() const { return m_texts; }

 private:
  void On(MsgData& msg) {
    m_args.push_back(msg.arg1);
    m_texts.push_back(msg.msg1);
  }
  std::string m_key;
  std::vector<int> m_args;
  std::vector<std::string> m_texts;
};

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

  // The object at `path` ("LobbyUI/Frame/Tabs/Shop"), active or not.
  engine::GameObject* Find(const std::string& path) const { return driver.Find(path); }
  std::string TextAt(const std::string& path) const {
    engine::GameObject* go = Find(path);
    auto* text = go != nullptr ? go->GetComponent<engine::Text>() : nullptr;
    return text != nullptr ? text->GetText() : "<no text at " + path + ">";
  }
  bool Shown(const std::string& path) const {
    return driver.IsActive(path);
  }
  // Taps the control at `path` as a finger would (it must be reachable there), then runs a
  // frame so what the tap opened has started.
  void Tap(const std::string& path) {
    ASSERT_TRUE(driver.Tap(path)) << driver.Error();
    driver.Frames(1);
  }
  // Taps near the bottom edge of the screen, outside any centred panel (a modal's dimmed
  // background closes it there).
  void TapOutside() {
    ASSERT_TRUE(driver.TapAt({540.f, 40.f})) << driver.Error();
    driver.Frames(1);
  }
  // Taps when the control is reachable; false (with the reason in driver.Error()) otherwise.
  bool TryTap(const std::string& path) { return driver.Tap(path) && driver.Frames(1); }
  // Waits until a fading screen is gone (it covers what lies under it until then).
  void WaitGone(const std::string& path) { ASSERT_TRUE(driver.WaitUntil([&] {
      return !driver.IsActive(path); }, 3000, path)) << driver.Error(); }
  bool IsOpen(std::string_view screen) const { return UIManager::Instance().CheckUI(screen); }

  template <typename T>
  T* Aspect() {
    return PlayerManager::Instance().GetAspect<T>();
  }

  engine::testing::TempDataDir dataDir;
  engine::NullWindowBackend window;
  engine::SceneDrawer drawer;
  engine::App app{&window, &drawer};
  engine::UiDriver driver{app};
  SceneSource scenes;
};

}  // namespace vornel::test
