/*
 * Gives the presentation tests their common world and two ways to move it forward. The asset
 * bundles are built once per suite in a temp folder; the constructor then resets the static engine
 * state and the managers, points them at those bundles and starts the battle systems, and the
 * destructor takes it all down again. Tests add roles with AddRole, advance the battle with
 * LogicFrame and the engine with Frames. Neither call does the other's work.
 */
#pragma once

// A fresh headless game per test for the battle presentation: a 1080x1920 null window, bundles
// built from the real screens, items and sprites plus the effect and model prefabs of
// tests/presentation/fixtures, the battle fixture tables, a side camera, an initialised
// UIManager, and a battle container with the real pool, effect, unit and combat systems.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "battle/actions/AttackSystem.h"
#include "battle/actions/BlockSystem.h"
#include "battle/actions/DamageSystem.h"
#include "battle/actions/DeadSystem.h"
#include "battle/skills/SkillSystem.h"
#include "battle/units/Role.h"
#include "battle/units/UnitSystem.h"
#include "core/Container.h"
#include "core/MsgManager.h"
#include "core/StartExtensions.h"
#include "data/assets/BundleBuilder.h"
#include "data/assets/PoolManager.h"
#include "data/assets/ResConst.h"
#include "data/assets/ResourceManager.h"
#include "data/audio/AudioManager.h"
#include "data/audio/ColorAssistManager.h"
#include "data/config/ConfigManager.h"
#include "data/text/TextManager.h"
#include "engine/app/App.h"
#include "engine/audio/Audio.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/platform/Input.h"
#include "engine/platform/NullWindowBackend.h"
#include "engine/render/Camera.h"
#include "engine/render/SceneDrawer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/Paths.h"
#include "engine/services/Prefs.h"
#include "engine/services/Random.h"
#include "engine/services/Screen.h"
#include "engine/services/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/ToolkitComponents.h"
#include "engine/ui/UiSystem.h"
#include "math/VInt3.h"
#include "presentation/EffectSystem.h"
#include "presentation/PoolSystem.h"
#include "presentation/PresentationComponents.h"
#include "ui/core/UIManager.h"

namespace vornel::test {

// Has no behaviour of its own; the managers and tests need some component to start routines on.
class PresentationHost : public engine::Behaviour {};

class PresentationWorld : public ::testing::Test {
 public:
  // Thirty calls of app.Step make one second, which is how the tests turn frame counts into time.
  static constexpr float Frame = 1.0f / 30.0f;

  // The process id keeps test programs running in parallel apart. Suites within one process share
  // the folder, which is why each setup clears it first.
  static std::filesystem::path Root() {
    return std::filesystem::temp_directory_path() /
           ("vornel_presentation_" + std::to_string(::getpid()));
  }

  static void CopyTree(const std::filesystem::path& from, const std::filesystem::path& to) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(from)) {
      // Folders are created only for the files in them, so an empty source folder is not copied.
      if (!entry.is_regular_file()) continue;
      const auto target = to / std::filesystem::relative(entry.path(), from);
      std::filesystem::create_directories(target.parent_path());
      std::filesystem::copy_file(entry.path(), target,
                                 std::filesystem::copy_options::overwrite_existing);
    }
  }

  static void SetUpTestSuite() {
    const std::filesystem::path source = VORNEL_SOURCE_DIR;
    const std::filesystem::path src = Root() / "src";
    std::filesystem::remove_all(Root());
    CopyTree(source / "assets/System", src / "System");
    CopyTree(source / "assets/UI", src / "UI");
    CopyTree(source / "assets/Effects", src / "Effects");
    CopyTree(source / "assets/FX", src / "FX");
    // Copied last and onto the root of src, so a fixture at the same path as a real asset replaces
    // it.
    CopyTree(source / "tests/presentation/fixtures", src);
    BundleBuilder().Build(src.string(), (Root() / "out").string());
  }
  static void TearDownTestSuite() {
    // With an error code the removal does not throw, so a file that cannot be deleted does not
    // fail the suite.
    std::error_code ec;
    std::filesystem::remove_all(Root(), ec);
  }

  PresentationWorld() : window(1080, 1920) {
    // This state is static and outlives a test, so it is cleared before anything is created.
    engine::SceneManager::Reset();
    engine::Tweens::Reset();
    engine::Time::Reset();
    engine::Input::Reset();
    // A fixed seed makes random choices repeat from run to run.
    engine::Random::Seed(7);
    engine::Screen::SetSize({1080.f, 1920.f});
    engine::UiSystem::SetRenderer(&window.Renderer());
    engine::Paths::SetDataDir(Root() / "data");
    engine::Prefs::Reset();
    engine::Prefs::DeleteAll();
    engine::Audio::SetDevice(nullptr);
    // Steps advance by this amount whatever the real time taken, which makes exact frame counts
    // testable.
    app.SetFixedFrameTime(Frame);
    engine::RegisterToolkitComponents();
    UIManager::RegisterComponents();
    PresentationComponents::Register();

    ConfigManager::ResetInstance();
    TextManager::ResetInstance();
    auto tables = ConfigManager::FolderTextSource(std::string(VORNEL_SOURCE_DIR) +
                                                  "/tests/battle/fixtures");
    // The text table is answered with two rows written here, and other paths go to the fixture
    // folder. The folder source is captured by value because the lambda outlives this constructor.
    ConfigManager::SetTextSource([tables](const std::string& path) -> std::optional<std::string> {
      if (path != "Config/TextCfg") return tables(path);
      return "111001|小兵|Grunt |小兵|小兵|雑兵\n"
             "111002|精英|Elite |精英|精英|精鋭\n";
    });
    TextManager::Instance().InitializeManager(nullptr);
    TextManager::SetLanguageType(LanguageType::en);
    // Set before ResourceManager initialises, so that it starts on the bundles built for this
    // suite.
    ResConst::SetDataPath((Root() / "out").string());
    ResourceManager::ResetInstance();
    ResourceManager::Instance().Initialize();
    MsgManager::ResetInstance();
    PoolManager::ResetInstance();
    ColorAssistManager::ResetInstance();
    AudioManager::ResetInstance();
    UIManager::ResetInstance();
    engine::GameObject* root = engine::GameObject::Create("GameRoot");
    host = &root->AddComponent<PresentationHost>();
    UIManager::Instance().InitializeManager(host);
    ColorAssistManager::Instance().InitializeManager(host);

    engine::GameObject* cam = engine::GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    camera = &cam->AddComponent<engine::Camera>();

    pools = battle.AddAspect<PoolSystem>();
    effects = battle.AddAspect<EffectSystem>();
    units = battle.AddAspect<UnitSystem>();
    battle.AddAspect<SkillSystem>();
    battle.AddAspect<DamageSystem>();
    battle.AddAspect<BlockSystem>();
    battle.AddAspect<AttackSystem>();
    battle.AddAspect<DeadSystem>();
    // Runs once, after all the systems are in the container; a system added later would not be
    // started by it.
    corvid::common::structures::StartExtensions::OnStart(battle);
  }

  ~PresentationWorld() override {
    // Models, effects and pools go first, while the scene and the managers they use still exist.
    // Only then are the roles freed and the singletons reset.
    for (auto& role : roles) role->DestroyModel();
    effects->OnDestroy();
    pools->OnDestroy();
    roles.clear();
    UIManager::ResetInstance();
    engine::SceneManager::Reset();
    engine::Tweens::Reset();
    PoolManager::ResetInstance();
    AudioManager::ResetInstance();
    ColorAssistManager::ResetInstance();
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
    engine::Random::Reset();
  }

  // A registered role of RoleCfg `roleID` with the fixture model at world z = `z` (units).
  Role& AddRole(int roleID, Camp camp, float z) {
    // Each role is held by its own pointer, so the reference returned here and the address given
    // to the unit system stay valid when the vector grows.
    roles.push_back(std::make_unique<Role>(roleID, camp));
    Role& role = *roles.back();
    units->RegisterEntity(&role);
    role.Properties().ModifyBaseData(PropertyTypes::Health_Point, 1000);
    role.Properties().UpdateLogic();
    role.SetupModel(VInt3::FromVec3({0.f, 0.f, z}), VInt3::forward, nullptr, 0);
    return role;
  }

  // One logic frame: units, then effects (both passes).
  void LogicFrame(int ms = 30) {
    // The late passes come after both main passes. The default step is 30 ms, not the engine
    // frame's 33.3, so 17 calls make 510 ms. The app is not stepped, so routines and freed objects
    // wait for Frames.
    units->OnUpdateLogic(ms);
    effects->OnUpdateLogic(ms);
    units->OnLateUpdateLogic();
    effects->OnLateUpdateLogic();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) app.Step();
  }

  // The app takes the addresses of the window and the drawer, so both must be declared before it;
  // members are destroyed in reverse order, so the app also goes first.
  engine::NullWindowBackend window;
  engine::SceneDrawer drawer;
  engine::App app{&window, &drawer};
  PresentationHost* host = nullptr;
  engine::Camera* camera = nullptr;
  corvid::common::container::Container battle;
  PoolSystem* pools = nullptr;
  EffectSystem* effects = nullptr;
  UnitSystem* units = nullptr;
  std::vector<std::unique_ptr<Role>> roles;
};

}  // namespace vornel::test
