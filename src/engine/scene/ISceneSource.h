#pragma once

#include <string>

namespace engine {

class Scene;

// Where scenes come from (the asset layer implements it). Scenes are numbered 0..Count-1.
class ISceneSource {
 public:
  virtual ~ISceneSource() = default;
  virtual int SceneCount() const = 0;
  virtual std::string SceneName(int index) const = 0;
  // Fills `scene` with its objects (Scene::CreateRoot, prefab instances under them). Throws on
  // bad content, naming the asset; the scene being left is kept in that case.
  virtual void Build(int index, Scene& scene) = 0;
};

}  // namespace engine
