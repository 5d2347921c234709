#include "data/assets/LoadManager.h"

#include "engine/Log.h"
#include "engine/routines/RoutineScheduler.h"
#include "engine/scene/AsyncOperation.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ISceneSource.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace vornel {

LoadManager::~LoadManager() {
  // The routine points at this manager; it must not outlive it.
  if (m_routine && m_host.Get() != nullptr) engine::RoutineScheduler::Stop(m_routine);
  if (m_ownsSceneSource && engine::SceneManager::SceneSource() == &m_sceneSource) {
    engine::SceneManager::SetSceneSource(nullptr);
  }
}

void LoadManager::InitializeManager(engine::Behaviour* host) {
  m_host = host;
  if (engine::SceneManager::SceneSource() != nullptr) return;
  try {
    m_sceneSource.Load();
    engine::SceneManager::SetSceneSource(&m_sceneSource);
    m_ownsSceneSource = true;
  } catch (const std::exception& e) {
    engine::Log::Error("{}", e.what());
  }
}

bool LoadManager::StartLoadLevel(int level, std::shared_ptr<LoadOperation> operation) {
  if (m_loading) {
    engine::Log::Warn("scene change to {} refused: a scene change to {} is running", level,
                      m_loadlevel);
    return false;
  }
  engine::Behaviour* host = m_host.Get();
  if (host == nullptr) {
    engine::Log::Error("scene change to {} refused: LoadManager has no host behaviour", level);
    return false;
  }
  // An index with no scene is refused before anything changes, so the caller can undo its
  // own set-up; a scene that exists but fails to build is caught later (back to the lobby).
  const engine::ISceneSource* source = engine::SceneManager::SceneSource();
  if (source == nullptr || level < 0 || level >= source->SceneCount()) {
    engine::Log::Error("scene change to {} refused: there is no scene {} (of {})", level, level,
                       source == nullptr ? 0 : source->SceneCount());
    return false;
  }
  m_startLevel = engine::SceneManager::ActiveScene().BuildIndex();
  m_loadlevel = level;
  m_loadOperation = std::move(operation);
  if (!engine::SceneManager::LoadScene(LoadingSceneName)) return false;
  m_loading = true;
  m_displayProgress = 0.0f;
  m_routine = host->StartRoutine(LoadRoutine());
  if (!m_routine && m_loading) {
    // The host could not run it (inactive): nothing else would ever end the change.
    m_loading = false;
    engine::Log::Error("scene change to {} refused: the host cannot run routines", level);
    return false;
  }
  return true;
}

void LoadManager::ShowProgress(float progress) {
  m_displayProgress = progress;
  if (m_loadUI != nullptr) m_loadUI->SetProgress(progress / 100.0f);
}

engine::Routine LoadManager::LoadRoutine() {
  auto call = [](const std::function<void()>& f) {
    if (f) f();
  };
  m_loadUI = m_hooks.openLoadingScreen ? m_hooks.openLoadingScreen() : nullptr;
  call(m_hooks.muteTemporarily);
  call(m_hooks.stopMusic);
  // Real time: a scene change left from a paused battle (time scale 0) must still finish.
  co_await engine::SecondsRealtime(0.2f);

  if (m_startLevel == LOBBY_SCENE_ID) call(m_hooks.parkScreens);
  std::shared_ptr<engine::AsyncOperation> load = engine::SceneManager::LoadSceneAsync(m_loadlevel);
  ShowProgress(load->Progress() * 30.0f);
  while (!load->IsDone()) {
    co_await engine::NextFrame();
    ShowProgress(load->Progress() * 30.0f);
  }
  // The scene the player ends up in: the target, or the lobby when the target fails, so a
  // broken scene never leaves the player on the bare loading scene.
  int arrived = m_loadlevel;
  if (load->Failed()) {
    if (m_loadlevel != LOBBY_SCENE_ID && engine::SceneManager::LoadScene(LOBBY_SCENE_ID)) {
      engine::Log::Error("scene {} could not be loaded; back to the lobby", m_loadlevel);
      arrived = LOBBY_SCENE_ID;
    } else {
      engine::Log::Error("scene {} could not be loaded; staying in {}", m_loadlevel,
                         LoadingSceneName);
      arrived = -1;
    }
  } else {
    if (m_displayProgress != 30.0f) ShowProgress(30.0f);
    if (m_loadOperation) {
      while (!m_loadOperation->isDone) {
        m_loadOperation->Operate();
        ShowProgress(m_loadOperation->progress * 70.0f + 30.0f);
        co_await engine::NextFrame();
      }
    }
  }

  co_await engine::SecondsRealtime(1.0f);
  call(m_hooks.undoTemporaryMute);
  if (arrived == LOBBY_SCENE_ID) {
    call(m_hooks.restoreScreens);
    if (m_hooks.playMusic) m_hooks.playMusic(std::string(LobbyMusic));
  }
  if (m_loadUI != nullptr) m_loadUI->Close();
  m_loadUI = nullptr;
  m_loadOperation.reset();
  m_loading = false;
  m_routine = {};
}

}  // namespace vornel
