#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/ComponentCast.h"
#include "engine/scene/LayoutVersion.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"

namespace engine {

class RectTransform;
class Scene;

// A node of the scene graph: name, tag, layer, active flag, parent, ordered children and
// components. It always has a Transform (a RectTransform for screen elements) as its first
// component. Objects are created with Create and freed only through Destroy (end of frame) or
// when their scene is unloaded; the parent (or the scene, for roots) owns them.
class GameObject final : public Object {
 public:
  // A new active object under `parent`, or a root of the active scene when parent is null
  // (of the scene being built, while a scene source builds one).
  static GameObject* Create(std::string name, GameObject* parent = nullptr);
  // The same with a RectTransform.
  static GameObject* CreateUI(std::string name, GameObject* parent = nullptr);
  ~GameObject() override;

  const std::string& Name() const { return m_name; }
  void SetName(std::string name) { m_name = std::move(name); }
  const std::string& Tag() const { return m_tag; }
  void SetTag(std::string tag) {
    m_tag = std::move(tag);
    HierarchyVersion::Bump();
  }
  bool CompareTag(std::string_view tag) const { return m_tag == tag; }
  int Layer() const { return m_layer; }
  void SetLayer(int layer) { m_layer = layer; }

  bool ActiveSelf() const { return m_activeSelf; }
  // Active itself, every ancestor active, and in a loaded scene.
  bool ActiveInHierarchy() const;
  // Changes the own flag; behaviours below get OnEnable/OnDisable (and Awake) as their
  // hierarchy state changes.
  void SetActive(bool active);

  GameObject* Parent() const { return m_parent; }
  // Moves the object under `parent` (null: to the roots of its scene). With
  // `worldPositionStays` the world position, rotation and scale are kept. Refused (logged,
  // returns false) when `parent` is the object itself or one of its descendants.
  bool SetParent(GameObject* parent, bool worldPositionStays = true);
  std::size_t ChildCount() const { return m_children.size(); }
  GameObject* Child(std::size_t index) const;
  std::size_t SiblingIndex() const;
  void SetSiblingIndex(std::size_t index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling() { SetSiblingIndex(SIZE_MAX); }
  GameObject* Root();

  Scene* GetScene() const { return m_scene; }
  Transform& GetTransform() const { return *m_transform; }
  // The RectTransform, or nullptr for a plain object.
  RectTransform* GetRectTransform() const { return m_rectTransform; }

  // Adds a new T built from `args`. Adding a RectTransform to a plain object replaces its
  // Transform (keeping the local values); adding another Transform kind is refused.
  template <typename T, typename... Args>
  T& AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
    return static_cast<T&>(Attach(std::unique_ptr<Component>(new T(std::forward<Args>(args)...))));
  }
  // Adds a component made elsewhere (the registry); returns it.
  Component& Attach(std::unique_ptr<Component> component);

  template <typename T>
  T* GetComponent() const {
    for (const auto& c : m_components) {
      if (auto* t = ComponentCast<T>(c.get())) return t;
    }
    return nullptr;
  }
  // Appends every T of this object to `out` (cleared first).
  template <typename T>
  void GetComponents(std::vector<T*>& out) const {
    out.clear();
    for (const auto& c : m_components) {
      if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
    }
  }
  // The first T on this object or a descendant, depth first, children in order. Inactive
  // objects are skipped unless `includeInactive`.
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !ActiveInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (const auto& child : m_children) {
      if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
  }
  // Every T on this object and its descendants, depth first (cleared first).
  template <typename T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    out.clear();
    CollectInChildren(out, includeInactive);
  }
  // The first T on this object or an ancestor.
  template <typename T>
  T* GetComponentInParent() const {
    for (const GameObject* o = this; o != nullptr; o = o->m_parent) {
      if (T* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& Components() const { return m_components; }

  // A descendant by path of names separated by '/' ("Panel/Title"), starting from the
  // children; inactive ones included. Nullptr when a step is missing.
  GameObject* Find(std::string_view path) const;
  // The first descendant with this name, depth first, children in order.
  GameObject* FindDeep(std::string_view name, bool includeInactive = true) const;

  // Active objects of the loaded scenes. `nameOrPath` may be a path from a root ("UI/Panel",
  // or "/UI/Panel").
  static GameObject* FindInScenes(std::string_view nameOrPath);
  static GameObject* FindWithTag(std::string_view tag);
  static void FindGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out);
  // The first live T in the loaded scenes (scene order, roots in order, depth first), skipping
  // objects marked for destruction.
  template <typename T>
  static T* FindObjectOfType(bool includeInactive = false);

  // Keeps the object's root across scene loads (a child's whole root tree is kept, and a
  // warning says so).
  static void DontDestroyOnLoad(GameObject* object);

 private:
  friend class Lifecycle;
  friend class Scene;
  friend class SceneManager;
  explicit GameObject(std::string name);
  static GameObject* CreateIn(std::string name, GameObject* parent, bool rect, Scene* into);

  template <typename T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !ActiveInHierarchy()) return;
    for (const auto& c : m_components) {
      if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
    }
    for (const auto& child : m_children) child->CollectInChildren(out, includeInactive);
  }
  template <typename T>
  T* FindLiveInChildren(bool includeInactive) const;
  void SetSceneRecursive(Scene* scene);
  std::unique_ptr<GameObject> DetachSelf();

  std::string m_name;
  std::string m_tag = "Untagged";
  int m_layer = 0;
  bool m_activeSelf = true;
  GameObject* m_parent = nullptr;
  Scene* m_scene = nullptr;
  Transform* m_transform = nullptr;
  RectTransform* m_rectTransform = nullptr;  // m_transform when it is one
  std::vector<std::unique_ptr<GameObject>> m_children;
  std::vector<std::unique_ptr<Component>> m_components;
};

template <typename T>
T* Component::GetComponent() const {
  return m_gameObject->GetComponent<T>();
}

template <typename T>
T* GameObject::FindLiveInChildren(bool includeInactive) const {
  if (IsDestroying() || (!includeInactive && !ActiveInHierarchy())) return nullptr;
  for (const auto& c : m_components) {
    if (c->IsDestroying()) continue;
    if (auto* t = ComponentCast<T>(c.get())) return t;
  }
  for (const auto& child : m_children) {
    if (T* t = child->FindLiveInChildren<T>(includeInactive)) return t;
  }
  return nullptr;
}

template <typename T>
T* GameObject::FindObjectOfType(bool includeInactive) {
  for (std::size_t s = 0; s < SceneManager::LoadedSceneCount(); ++s) {
    Scene& scene = SceneManager::LoadedScene(s);
    for (std::size_t r = 0; r < scene.RootCount(); ++r) {
      if (T* t = scene.Root(r)->FindLiveInChildren<T>(includeInactive)) return t;
    }
  }
  return nullptr;
}

}  // namespace engine
