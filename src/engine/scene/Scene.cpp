/*
 * Owns a scene's root objects in order and passes them in and out as unique_ptr, bumping
 * HierarchyVersion on each such transfer.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/LayoutVersion.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/Lifecycle.h"

namespace engine {

Scene::Scene(int buildIndex, std::string name, bool loaded)
    : m_buildIndex(buildIndex), m_name(std::move(name)), m_loaded(loaded) {}

// Popping from the back frees the last root first, an order the vector's own destructor does not
// promise.
Scene::~Scene() {
  while (!m_roots.empty()) m_roots.pop_back();
}

void Scene::GetRootGameObjects(std::vector<GameObject*>& out) const {
  out.clear();
  for (const auto& root : m_roots) out.push_back(root.get());
}

GameObject* Scene::CreateRoot(std::string name) {
  return GameObject::CreateIn(std::move(name), nullptr, false, this);
}

GameObject* Scene::CreateRootUI(std::string name) {
  return GameObject::CreateIn(std::move(name), nullptr, true, this);
}

// With three roots, index 1 inserts before the second, and 3 or more appends.
void Scene::AdoptRoot(std::unique_ptr<GameObject> root, std::size_t index) {
  HierarchyVersion::Bump();
  root->m_scene = this;
  root->m_parent = nullptr;
  if (index >= m_roots.size()) {
    m_roots.push_back(std::move(root));
  } else {
    m_roots.insert(m_roots.begin() + static_cast<std::ptrdiff_t>(index), std::move(root));
  }
}

// Ownership passes to the caller, so dropping the result frees the object; null means it was not a
// root here.
std::unique_ptr<GameObject> Scene::ReleaseRoot(GameObject* root) {
  HierarchyVersion::Bump();
  auto it =
      std::find_if(m_roots.begin(), m_roots.end(), [&](const auto& r) { return r.get() == root; });
  if (it == m_roots.end()) return nullptr;
  std::unique_ptr<GameObject> out = std::move(*it);
  m_roots.erase(it);
  return out;
}

// Zero also comes back for an object that is not a root here, so the answer means something only
// for a known root.
std::size_t Scene::IndexOfRoot(const GameObject* root) const {
  for (std::size_t i = 0; i < m_roots.size(); ++i) {
    if (m_roots[i].get() == root) return i;
  }
  return 0;
}

}  // namespace engine
