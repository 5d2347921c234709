#pragma once

#include "core/Manager.h"
#include "data/assets/ILoadingScreen.h"
#include "data/assets/SceneSource.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Object.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {
class AsyncOperation;
class Behaviour;
}  // namespace engine

namespace vornel {

// Scene changes behind the loading screen: the scene "Loading" first, then the target loaded
// in the background (0-30 % of the bar), then the caller's extra work (30-100 %). A target
// that cannot be loaded is logged and the change ends in the lobby instead (its extra work
// is not run).
class LoadManager : public Manager<LoadManager> {
 public:
  static constexpr int LOBBY_SCENE_ID = 2;
  static constexpr std::string_view LoadingSceneName = "Loading";
  static constexpr std::string_view LobbyMusic = "BGM/迅雷宝刀乱舞";

  // Extra loading work stepped once per rendered frame until done.
  class LoadOperation {
   public:
    virtual ~LoadOperation() = default;
    float progress = 0.0f;  // 0..1
    bool isDone = false;
    // Does the next piece of work.
    virtual void Operate() {}
    void Done() {
      isDone = true;
      progress = 1.0f;
    }
  };

  // What the scene change asks of the screens and the audio; each may be left empty.
  struct Hooks {
    // Opens the loading screen; returns it (not owned) or null.
    std::function<ILoadingScreen*()> openLoadingScreen;
    std::function<void()> muteTemporarily;
    std::function<void()> undoTemporaryMute;
    std::function<void()> stopMusic;
    std::function<void(const std::string&)> playMusic;
    // Park all open screens when leaving the lobby; restore them when coming back.
    std::function<void()> parkScreens;
    std::function<void()> restoreScreens;
  };

  ~LoadManager() override;

  // `host` runs the scene-change routine; it must survive scene changes (the root behaviour).
  // When the SceneManager has no scene source yet, installs one read from the bundles
  // (a bad scene list is logged and leaves none).
  void InitializeManager(engine::Behaviour* host) override;
  void SetHooks(Hooks hooks) { m_hooks = std::move(hooks); }

  // Starts a scene change to build index `level`, with optional extra work. False (logged),
  // with nothing changed, when a change is already running, there is no host or there is no
  // scene `level`.
  bool StartLoadLevel(int level, std::shared_ptr<LoadOperation> operation = nullptr);

  bool IsLoading() const { return m_loading; }
  // 0..100, as last shown.
  float DisplayProgress() const { return m_displayProgress; }

 private:
  friend class Singleton<LoadManager>;
  LoadManager() = default;

  engine::Routine LoadRoutine();
  void ShowProgress(float progress);

  Hooks m_hooks;
  engine::Handle<engine::Behaviour> m_host;
  engine::RoutineId m_routine;
  bool m_loading = false;
  int m_startLevel = -1;
  int m_loadlevel = -1;
  float m_displayProgress = 0.0f;
  ILoadingScreen* m_loadUI = nullptr;
  std::shared_ptr<LoadOperation> m_loadOperation;
  SceneSource m_sceneSource;
  bool m_ownsSceneSource = false;
};

}  // namespace vornel
