#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

// One loaded scene: its build index, name and root objects (in order). Scenes are made and
// owned by the SceneManager; a scene source fills one through Build.
class Scene {
 public:
  Scene(int buildIndex, std::string name, bool loaded);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  int BuildIndex() const { return m_buildIndex; }
  const std::string& Name() const { return m_name; }
  // False while a scene source is still building it: its objects get no lifecycle calls yet.
  bool IsLoaded() const { return m_loaded; }

  std::size_t RootCount() const { return m_roots.size(); }
  GameObject* Root(std::size_t index) const { return m_roots[index].get(); }
  // Copies the roots into `out` (cleared first).
  void GetRootGameObjects(std::vector<GameObject*>& out) const;

  // A new active root object in this scene (what a scene source calls while building).
  GameObject* CreateRoot(std::string name);
  GameObject* CreateRootUI(std::string name);

 private:
  friend class GameObject;
  friend class SceneManager;
  friend class Lifecycle;
  void AdoptRoot(std::unique_ptr<GameObject> root, std::size_t index = SIZE_MAX);
  std::unique_ptr<GameObject> ReleaseRoot(GameObject* root);
  std::size_t IndexOfRoot(const GameObject* root) const;

  int m_buildIndex;
  std::string m_name;
  bool m_loaded = false;
  std::vector<std::unique_ptr<GameObject>> m_roots;
};

}  // namespace engine
