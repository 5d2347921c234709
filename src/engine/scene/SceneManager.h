#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/scene/AsyncOperation.h"

namespace engine {

class GameObject;
class ISceneSource;
class Scene;

// The loaded scenes: the active scene and the scene of objects kept across loads. Loading a
// scene replaces the active scene: the new one is built by the scene source (its objects get
// no lifecycle calls yet), then every object of the old scene is torn down (OnDisable,
// OnDestroy, freed), then the new scene is activated (Awake, OnEnable, parent first) and the
// scene-loaded listeners run. Objects marked with DontDestroyOnLoad survive.
// Main thread only.
class SceneManager {
 public:
  // The source is not owned and must outlive its use; null removes it.
  static void SetSceneSource(ISceneSource* source);
  static ISceneSource* SceneSource();

  static Scene& ActiveScene();
  // Where new root objects go: the scene being built during a load, else the active scene.
  static Scene& CreationScene();
  // The scene of objects that survive loads (always loaded, never active).
  static Scene& PersistentScene();
  // Loaded scenes: the active one first, then the persistent one.
  static std::size_t LoadedSceneCount();
  static Scene& LoadedScene(std::size_t index);

  // Loads the scene now, or at the end of the current frame when called from inside a frame
  // (or from a routine, which may be running outside one: then at the end of the next frame).
  // Returns false (and logs the index) when there is no source or no such scene. An error of
  // the source propagates from an immediate load; a load carried out at the end of a frame
  // logs it instead. Either way the current scene stays.
  static bool LoadScene(int buildIndex);
  static bool LoadScene(std::string_view name);
  // Starts a load that completes over later frames: at the end of the next frame progress is
  // 0.9, at the end of the frame after that (once activation is allowed) the scene is switched
  // and the operation is done. Unknown scenes, and scenes the source fails to build (logged),
  // give a failed, done operation.
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);

  // Called with the new active scene after each load.
  static void AddSceneLoadedListener(std::function<void(Scene&)> listener);

  // Runs the loads that were requested inside the frame and steps asynchronous ones; the App
  // calls it at the end of every frame.
  static void EndOfFrame();

  // Tears every scene down immediately (lifecycle calls included) and starts again with one
  // empty active scene, no source, no listeners (tests; shutdown).
  static void Reset();

 private:
  static int IndexOfName(std::string_view name);
  static bool ValidIndex(int index);
  static void SwitchTo(int index);
};

}  // namespace engine
