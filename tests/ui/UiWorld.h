/*
 * Builds a headless game for UI tests. Assets are copied into a scratch folder and packed into
 * bundles once per suite; then, for each test, the constructor resets the shared engine and game
 * state, points it at that folder and starts UIManager. Tests open screens through ui() and move
 * time on themselves with Frames or TapAt. The destructor takes the global setup down again, so
 * one test's screens, messages and settings do not reach the next.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/MsgManager.h"
#include "data/assets/BundleBuilder.h"
#include "data/assets/ResConst.h"
#include "data/assets/ResourceManager.h"
#include "data/config/ConfigManager.h"
#include "data/text/TextManager.h"
#include "engine/app/App.h"
#include "engine/platform/Input.h"
#include "engine/platform/NullWindowBackend.h"
#include "engine/render/SceneDrawer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/Paths.h"
#include "engine/services/Prefs.h"
#include "engine/services/Screen.h"
#include "engine/services/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/ToolkitComponents.h"
#include "engine/ui/UiSystem.h"
#include "ui/core/UIBase.h"
#include "ui/core/UIManager.h"

namespace vornel::test {

// A screen that notes its opens and closes.
class CountingUI : public UIBase {
 public:
  // Shared by all instances and kept in call order, so a test can compare the events of several
  // screens; the fixture empties it before each test.
  static inline std::vector<std::string> journal;
  void OnOpen() override { journal.push_back("open " + UIName()); }
  void OnClose() override { journal.push_back("close " + UIName()); }
  void OnPing(MsgData&) { journal.push_back("ping " + UIName()); }
};

// The object the UI root hangs under, standing in for the game's root behaviour.
class HostBehaviour : public engine::Behaviour {};

// A fresh headless game per test: a 1080×1920 null window, bundles built from the real UI
// assets plus the fixtures of tests/ui/fixtures, a small text table, and an initialised
// UIManager under a host object.
class UiWorld : public ::testing::Test {
 public:
  // The process id keeps test processes that run side by side out of each other's folder.
  static std::filesystem::path Root() {
    return std::filesystem::temp_directory_path() / ("vornel_ui_" + std::to_string(::getpid()));
  }

  static void SetUpTestSuite() {
    const std::filesystem::path source = VORNEL_SOURCE_DIR;
    const std::filesystem::path src = Root() / "src";
    // copy_file throws when its target exists, so leftovers have to go before the copying starts.
    std::filesystem::remove_all(Root());
    const char* real[] = {"System/UIRoot.json",     "System/Material.json",
                          "System/UI/UIModelBG.json",
                          "System/UI/GuideBG.json", "System/UI/TipMessageUI.json",
                          "System/UI/StartUI.json", "System/UI/TranLanUI.json",
                          "UI/Start/start_bg.svg",  "UI/Common/btn_primary.svg",
                          "UI/Common/panel.svg",    "UI/Common/tip_bg.svg"};
    for (const char* path : real) {
      std::filesystem::create_directories((src / path).parent_path());
      std::filesystem::copy_file(source / "assets" / path, src / path);
    }
    // Relies on the loop above having created System/UI, and a fixture named like a screen copied
    // there would make copy_file throw.
    for (const auto& entry : std::filesystem::directory_iterator(source / "tests/ui/fixtures")) {
      std::filesystem::copy_file(entry.path(), src / "System/UI" / entry.path().filename());
    }
    BundleBuilder().Build(src.string(), (Root() / "out").string());
  }
  static void TearDownTestSuite() {
    // With an error code, a failed cleanup does not throw.
    std::error_code ec;
    std::filesystem::remove_all(Root(), ec);
  }

  UiWorld() : window(1080, 1920) {
    engine::SceneManager::Reset();
    engine::Tweens::Reset();
    engine::Time::Reset();
    engine::Input::Reset();
    engine::Screen::SetSize({1080.f, 1920.f});
    engine::UiSystem::SetRenderer(&window.Renderer());
    engine::Paths::SetDataDir(Root() / "data");
    engine::Prefs::Reset();
    // A plain Step moves the game 0.25 s, so Frames(4) is one second.
    app.SetFixedFrameTime(0.25f);
    // Screens are built from assets that name their components, so the types are registered before
    // any screen is opened.
    engine::RegisterToolkitComponents();
    UIManager::RegisterComponents();
    engine::ComponentRegistry::Register<CountingUI>("CountingUI");
    CountingUI::journal.clear();

    ConfigManager::ResetInstance();
    TextManager::ResetInstance();
    // Set before TextManager starts. After the id, the first two columns are cn and en. The
    // doubled backslash leaves a literal backslash and n inside a text, while the single one ends
    // the row.
    ConfigManager::SetTextSource([](const std::string& path) -> std::optional<std::string> {
      if (path != "Config/TextCfg") return std::string();  // other tables: empty
      return "7|第一行\\n第二行|line one\\nline two|甲\\n乙|丙|丁\\n戊\n"
             "131007|切换语言|Language|切換語言|切換語言|言語切替\n"
             "131085|点击屏幕开始|Tap to start|點選螢幕開始|點擊屏幕開始|タップしてスタート\n";
    });
    TextManager::Instance().InitializeManager(nullptr);
    TextManager::SetLanguageType(LanguageType::en);

    // The path has to be in place before ResourceManager initialises from it.
    ResConst::SetDataPath((Root() / "out").string());
    ResourceManager::ResetInstance();
    ResourceManager::Instance().Initialize();
    MsgManager::ResetInstance();
    UIManager::ResetInstance();
    engine::GameObject* root = engine::GameObject::Create("GameRoot");
    host = &root->AddComponent<HostBehaviour>();
    UIManager::Instance().InitializeManager(host);
  }

  // Screens go first, while the managers they use still exist. The renderer is detached here
  // because window is destroyed after this body has run.
  ~UiWorld() override {
    UIManager::ResetInstance();
    engine::SceneManager::Reset();
    engine::Tweens::Reset();
    ResourceManager::ResetInstance();
    ResConst::SetDataPath("");
    TextManager::ResetInstance();
    ConfigManager::SetTextSource({});
    ConfigManager::ResetInstance();
    MsgManager::ResetInstance();
    engine::UiSystem::SetRenderer(nullptr);
    engine::Input::Reset();
    engine::Time::Reset();
    engine::Screen::Reset();
    engine::Prefs::Reset();
    engine::Paths::Reset();
  }

  UIManager& ui() { return UIManager::Instance(); }

  // Taps at a UI point (pixels, y up) and runs that frame.
  void TapAt(float x, float y, float seconds = 0.25f) {
    // Window y runs down, so a UI point at y = 1500 is tapped at 420.
    window.Tap(x, 1920.f - y);
    app.Step(seconds);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) app.Step();
  }

  // Declared before app, which is given the addresses of window and drawer, so both are built
  // before it and outlive it.
  engine::NullWindowBackend window;
  engine::SceneDrawer drawer;
  engine::App app{&window, &drawer};
  HostBehaviour* host = nullptr;
};

}  // namespace vornel::test
