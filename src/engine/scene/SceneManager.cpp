/*
 * Keeps one active and one persistent scene and replaces the active one on request. Every load
 * ends in SwitchTo, which builds the new scene beside the old one, tears the old one down, then
 * activates the new one. LoadScene gets there at once or leaves an index for EndOfFrame, while
 * LoadSceneAsync queues an operation that EndOfFrame steps. Everything shared sits in the single
 * State behind S(), and one EndOfFrame call can carry out both a pending load and a queued one.
 */
#include "engine/scene/SceneManager.h"

#include <stdexcept>

#include "engine/Log.h"
#include "engine/routines/RoutineScheduler.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ISceneSource.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {

struct State {
  ISceneSource* source = nullptr;
  std::unique_ptr<Scene> active;
  std::unique_ptr<Scene> persistent;
  // Borrowed from the unique_ptr in SwitchTo; set just while the source's Build runs, which is how
  // CreationScene tells a load in progress.
  Scene* building = nullptr;
  int pendingLoad = -1;  // a synchronous load asked for inside a frame
  // The front is the operation in progress; those behind it wait for it to leave.
  std::vector<std::shared_ptr<AsyncOperation>> async;
  std::vector<std::function<void(Scene&)>> listeners;
};

std::unique_ptr<Scene> MakeLoaded(int index, std::string name) {
  return std::make_unique<Scene>(index, std::move(name), /*loaded=*/true);
}

State& S() {
  static State state;
  if (!state.active) {
    state.active = MakeLoaded(-1, "");
    state.persistent = MakeLoaded(-1, "DontDestroyOnLoad");
  }
  return state;
}

// Tears a whole scene down (children first, last root first) and frees its objects.
void DestroyScene(std::unique_ptr<Scene>& scene) {
  if (!scene) return;
  // The count is read again for each root because a teardown may remove others. If tearing down
  // root 3 of four leaves two, index 2 is skipped and index 1 is next.
  for (std::size_t i = scene->RootCount(); i-- > 0;) {
    if (i < scene->RootCount()) Lifecycle::TearDown(*scene->Root(i));
  }
  scene.reset();
}

}  // namespace

void SceneManager::SetSceneSource(ISceneSource* source) {
  S().source = source;
}
ISceneSource* SceneManager::SceneSource() {
  return S().source;
}

Scene& SceneManager::ActiveScene() {
  return *S().active;
}
Scene& SceneManager::PersistentScene() {
  return *S().persistent;
}
Scene& SceneManager::CreationScene() {
  auto& s = S();
  return s.building != nullptr ? *s.building : *s.active;
}

std::size_t SceneManager::LoadedSceneCount() {
  return 2;
}

Scene& SceneManager::LoadedScene(std::size_t index) {
  return index == 0 ? *S().active : *S().persistent;
}

// SwitchTo uses the source without checking it, so requests pass through here before they are
// carried out or queued.
bool SceneManager::ValidIndex(int index) {
  auto& s = S();
  if (s.source == nullptr) {
    Log::Error("cannot load scene {}: no scene source is set", index);
    return false;
  }
  if (index < 0 || index >= s.source->SceneCount()) {
    Log::Error("cannot load scene {}: there are {} scenes", index, s.source->SceneCount());
    return false;
  }
  return true;
}

int SceneManager::IndexOfName(std::string_view name) {
  auto& s = S();
  if (s.source == nullptr) {
    Log::Error("cannot load scene \"{}\": no scene source is set", name);
    return -1;
  }
  // When names repeat, the lowest index wins.
  for (int i = 0; i < s.source->SceneCount(); ++i) {
    if (s.source->SceneName(i) == name) return i;
  }
  Log::Error("cannot load scene \"{}\": no scene has that name", name);
  return -1;
}

// Build comes first because it may throw, and until it succeeds the old scene is untouched. The
// old scene is then gone before the new roots are activated, so the two never run side by side.
// m_loaded turns true before the first Activate, and listeners run last, when they can find the
// roots activated.
void SceneManager::SwitchTo(int index) {
  auto& s = S();
  auto next = std::make_unique<Scene>(index, s.source->SceneName(index), /*loaded=*/false);
  s.building = next.get();
  try {
    s.source->Build(index, *next);
  } catch (...) {
    // The half-built scene never went live: free it without lifecycle calls, keep the old one.
    s.building = nullptr;
    next.reset();
    throw;
  }
  s.building = nullptr;

  DestroyScene(s.active);
  s.active = std::move(next);
  s.active->m_loaded = true;
  for (std::size_t i = 0; i < s.active->RootCount(); ++i) {
    if (i < s.active->RootCount()) Lifecycle::Activate(*s.active->Root(i));
  }
  for (std::size_t i = 0; i < s.listeners.size(); ++i) s.listeners[i](*s.active);
}

bool SceneManager::LoadScene(int buildIndex) {
  if (!ValidIndex(buildIndex)) return false;
  // Never free objects under running code: inside a frame or a routine the switch waits.
  if (Lifecycle::InFrame() || RoutineScheduler::InsideRoutine()) {
    // There is one pending index, so a later request replaces an earlier one: asking for 2 and
    // then 3 in the same frame builds only 3. True therefore means accepted, not loaded.
    S().pendingLoad = buildIndex;
  } else {
    SwitchTo(buildIndex);
  }
  return true;
}

bool SceneManager::LoadScene(std::string_view name) {
  const int index = IndexOfName(name);
  return index >= 0 && LoadScene(index);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
  auto op = std::make_shared<AsyncOperation>();
  op->m_sceneIndex = buildIndex;
  if (!ValidIndex(buildIndex)) {
    op->m_failed = true;
    op->m_done = true;
    return op;
  }
  S().async.push_back(op);
  return op;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
  const int index = IndexOfName(name);
  // Answered here instead of passing -1 on, which would log a second error for the same request.
  if (index < 0) {
    auto op = std::make_shared<AsyncOperation>();
    op->m_failed = true;
    op->m_done = true;
    return op;
  }
  return LoadSceneAsync(index);
}

void SceneManager::AddSceneLoadedListener(std::function<void(Scene&)> listener) {
  S().listeners.push_back(std::move(listener));
}

void SceneManager::EndOfFrame() {
  auto& s = S();
  // No caller is waiting for these loads any more: a broken scene is logged and the current
  // one stays (the source's message names the asset).
  if (s.pendingLoad >= 0) {
    const int index = s.pendingLoad;
    // Cleared before the switch, so a load requested by code that runs during it is kept for the
    // next call and not wiped.
    s.pendingLoad = -1;
    try {
      SwitchTo(index);
    } catch (const std::exception& e) {
      Log::Error("scene {} could not be loaded: {}", index, e.what());
    }
  }
  // One asynchronous load advances per frame, oldest first.
  if (s.async.empty()) return;
  std::shared_ptr<AsyncOperation> op = s.async.front();
  if (op->m_stage == 0) {
    op->m_stage = 1;
    op->m_progress = 0.9f;
    return;
  }
  // An operation held back here also holds up those queued behind it. With two allowed ones, the
  // first switches on the second call, and the second reaches 0.9 on the third and switches on the
  // fourth.
  if (!op->m_allowActivation) return;
  // Removed before the switch, so a failing load is not tried again next frame; the local
  // shared_ptr keeps the operation alive for the result flags.
  s.async.erase(s.async.begin());
  try {
    SwitchTo(op->m_sceneIndex);
  } catch (const std::exception& e) {
    Log::Error("scene {} could not be loaded: {}", op->m_sceneIndex, e.what());
    op->m_failed = true;
    op->m_done = true;
    return;
  }
  op->m_progress = 1.0f;
  op->m_done = true;
}

// Scenes go first, while the scheduler and lifecycle state their teardown may use still exist.
// Clearing the requests afterwards also drops loads that teardown code asked for.
void SceneManager::Reset() {
  auto& s = S();
  DestroyScene(s.active);
  DestroyScene(s.persistent);
  s.building = nullptr;
  s.pendingLoad = -1;
  s.async.clear();
  s.listeners.clear();
  s.source = nullptr;
  RoutineScheduler::Reset();
  Lifecycle::Reset();
  s.active = MakeLoaded(-1, "");
  s.persistent = MakeLoaded(-1, "DontDestroyOnLoad");
}

}  // namespace engine
