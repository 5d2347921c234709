/*
 * Maintains the object tree: it creates objects, moves them, switches them on and off, attaches
 * components and searches by name, path or tag. An object is owned by its parent's child list or
 * by its scene's root list, and a move takes it out through DetachSelf before the new list adopts
 * it. Changes that can affect activity look at ActiveInHierarchy around the change and call
 * Lifecycle only when the answer differs.
 */
#include "engine/scene/GameObject.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace engine {

GameObject::GameObject(std::string name) : m_name(std::move(name)) {}

// The loops fix the order, which the vectors' own destructors do not promise.
GameObject::~GameObject() {
  // Children first, last to first; then components, the Transform last.
  while (!m_children.empty()) m_children.pop_back();
  while (!m_components.empty()) m_components.pop_back();
}

GameObject* GameObject::CreateIn(std::string name, GameObject* parent, bool rect, Scene* into) {
  std::unique_ptr<GameObject> made(new GameObject(std::move(name)));
  GameObject* object = made.get();
  std::unique_ptr<Transform> transform(rect ? new RectTransform() : new Transform());
  transform->m_gameObject = object;
  object->m_transform = transform.get();
  if (rect) object->m_rectTransform = static_cast<RectTransform*>(transform.get());
  // The Transform must be the first component: Attach replaces slot 0 when it upgrades to a
  // RectTransform, and the destructor relies on it being removed last.
  object->m_components.push_back(std::move(transform));
  if (parent != nullptr) {
    object->m_parent = parent;
    object->m_scene = parent->m_scene;
    parent->m_children.push_back(std::move(made));
  } else {
    // `into` counts only for a root; a child takes its parent's scene. The new owner keeps the
    // object, and the caller gets a plain pointer.
    Scene& scene = into != nullptr ? *into : SceneManager::CreationScene();
    object->m_scene = &scene;
    scene.AdoptRoot(std::move(made));
  }
  return object;
}

GameObject* GameObject::Create(std::string name, GameObject* parent) {
  return CreateIn(std::move(name), parent, false, nullptr);
}

GameObject* GameObject::CreateUI(std::string name, GameObject* parent) {
  return CreateIn(std::move(name), parent, true, nullptr);
}

bool GameObject::ActiveInHierarchy() const {
  for (const GameObject* o = this; o != nullptr; o = o->m_parent) {
    if (!o->m_activeSelf) return false;
  }
  // While its scene is not loaded an object counts as inactive, even with every flag in its chain
  // set.
  return m_scene != nullptr && m_scene->IsLoaded();
}

void GameObject::SetActive(bool active) {
  if (m_activeSelf == active) return;
  HierarchyVersion::Bump();
  const bool was = ActiveInHierarchy();
  if (!active && was) {
    // Behaviours see the object still active in their OnDisable, as they saw it in OnEnable.
    Lifecycle::Deactivate(*this);
    m_activeSelf = false;
    return;
  }
  // Under an inactive parent only the flag changes, and no lifecycle call is made.
  m_activeSelf = active;
  if (active && ActiveInHierarchy()) Lifecycle::Activate(*this);
}

GameObject* GameObject::Child(std::size_t index) const {
  return index < m_children.size() ? m_children[index].get() : nullptr;
}

std::size_t GameObject::SiblingIndex() const {
  if (m_parent != nullptr) {
    const auto& list = m_parent->m_children;
    for (std::size_t i = 0; i < list.size(); ++i) {
      if (list[i].get() == this) return i;
    }
    return 0;
  }
  return m_scene != nullptr ? m_scene->IndexOfRoot(this) : 0;
}

void GameObject::SetSiblingIndex(std::size_t index) {
  HierarchyVersion::Bump();
  auto* list = m_parent != nullptr ? &m_parent->m_children
                                   : (m_scene != nullptr ? &m_scene->m_roots : nullptr);
  if (list == nullptr || list->empty()) return;
  const std::size_t from = SiblingIndex();
  // An index past the end means last: 99 in a list of four becomes 3.
  const std::size_t to = std::min(index, list->size() - 1);
  if (from == to) return;
  // Rotate keeps the other siblings in order and allocates nothing.
  if (from < to) {
    // Moving A from 0 to 2 in A B C D rotates the first three entries and gives B C A D.
    std::rotate(list->begin() + from, list->begin() + from + 1, list->begin() + to + 1);
  } else {
    // Moving D from 3 to 1 in A B C D rotates the last three and gives A D B C.
    std::rotate(list->begin() + to, list->begin() + from, list->begin() + from + 1);
  }
}

GameObject* GameObject::Root() {
  GameObject* o = this;
  while (o->m_parent != nullptr) o = o->m_parent;
  return o;
}

// The caller receives ownership and must hand it to a new list, as dropping the result deletes the
// object and its subtree. m_scene is left as it was, which SetParent uses when a child becomes a
// root.
std::unique_ptr<GameObject> GameObject::DetachSelf() {
  if (m_parent != nullptr) {
    auto& list = m_parent->m_children;
    auto it =
        std::find_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == this; });
    // Moved out before the erase, which would otherwise destroy this object.
    std::unique_ptr<GameObject> self = std::move(*it);
    list.erase(it);
    m_parent = nullptr;
    return self;
  }
  return m_scene != nullptr ? m_scene->ReleaseRoot(this) : nullptr;
}

void GameObject::SetSceneRecursive(Scene* scene) {
  m_scene = scene;
  // Descendants store the scene themselves, and ActiveInHierarchy reads that copy, so the whole
  // subtree must follow.
  for (auto& child : m_children) child->SetSceneRecursive(scene);
}

bool GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
  if (parent == m_parent) return true;
  // Climbs from the new parent to its root; meeting this object there means the move would close a
  // loop. A null parent skips the check.
  for (GameObject* p = parent; p != nullptr; p = p->m_parent) {
    if (p == this) {
      Log::Error("cannot parent \"{}\" under itself or its own child \"{}\"", m_name,
                 parent->m_name);
      return false;
    }
  }
  // World values and activity depend on the parent chain, so they are read before detaching.
  const Vec3 worldPosition = m_transform->Position();
  const Quat worldRotation = m_transform->Rotation();
  const Vec3 worldScale = m_transform->LossyScale();
  const bool was = ActiveInHierarchy();

  std::unique_ptr<GameObject> self = DetachSelf();
  if (parent != nullptr) {
    m_parent = parent;
    SetSceneRecursive(parent->m_scene);
    parent->m_children.push_back(std::move(self));
  } else {
    // A detached child becomes a root of the scene it was in; the active scene is used only if it
    // had none.
    Scene* scene = m_scene != nullptr ? m_scene : &SceneManager::ActiveScene();
    SetSceneRecursive(scene);
    scene->AdoptRoot(std::move(self));
  }
  LayoutVersion::Bump();  // a new parent chain: every world value below here is different
  HierarchyVersion::Bump();

  if (worldPositionStays) {
    m_transform->SetPosition(worldPosition);
    m_transform->SetRotation(worldRotation);
    Vec3 parentScale = parent != nullptr ? parent->m_transform->LossyScale() : Vec3::One();
    // World scale 6 under a parent scale of 2 gives local scale 3. On an axis where the parent
    // scale is 0 the world value is used undivided.
    auto div = [](float a, float b) { return b == 0.0f ? a : a / b; };
    m_transform->SetLocalScale({div(worldScale.x, parentScale.x), div(worldScale.y, parentScale.y),
                                div(worldScale.z, parentScale.z)});
  }
  const bool now = ActiveInHierarchy();
  if (was && !now) {
    // Already moved: deliver OnDisable as if the old parent had gone inactive.
    const bool own = m_activeSelf;
    Lifecycle::Deactivate(*this);
    // The object's own flag survives the move; it is the new chain that makes it inactive.
    m_activeSelf = own;
  } else if (!was && now) {
    Lifecycle::Activate(*this);
  }
  return true;
}

Component& GameObject::Attach(std::unique_ptr<Component> component) {
  if (auto* transform = dynamic_cast<Transform*>(component.get())) {
    // One Transform per object: asking again gives the existing one, unless a plain
    // Transform is to become a RectTransform.
    const bool isRect = dynamic_cast<RectTransform*>(transform) != nullptr;
    // The existing Transform is returned, and the component passed in is destroyed with the
    // parameter.
    if (!isRect || GetRectTransform() != nullptr) return *m_transform;
    // A plain Transform becomes a RectTransform, keeping its local values.
    transform->m_localPosition = m_transform->LocalPosition();
    transform->m_localRotation = m_transform->m_localRotation;
    transform->m_localScale = m_transform->m_localScale;
    transform->m_gameObject = this;
    // This destroys the old Transform, so its values are copied before and m_transform is
    // repointed right after.
    m_components[0] = std::move(component);
    m_transform = transform;
    m_rectTransform = static_cast<RectTransform*>(transform);
    LayoutVersion::Bump();
    HierarchyVersion::Bump();
    return *transform;
  }
  component->m_gameObject = this;
  component->ConcreteTypeIndex();  // fully built here, so its class is known for good
  Component& added = *component;
  m_components.push_back(std::move(component));
  // Comes last, so code run by the lifecycle finds the component already in the list. `added`
  // refers to the heap object and stays valid if that list grows.
  if (auto* b = dynamic_cast<Behaviour*>(&added)) Lifecycle::OnAttached(*b);
  return added;
}

// Walks one step per name: "arm/hand" looks for "arm" among the children, then "hand" below it.
// Empty steps are skipped, so "arm//hand" is the same path. Inactive children count too. The first
// child with a matching name is taken without backtracking, so a later sibling of that name is not
// tried.
GameObject* GameObject::Find(std::string_view path) const {
  const GameObject* at = this;
  while (!path.empty()) {
    const auto slash = path.find('/');
    const std::string_view step = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (step.empty()) continue;
    const GameObject* next = nullptr;
    for (const auto& child : at->m_children) {
      if (child->m_name == step) {
        next = child.get();
        break;
      }
    }
    if (next == nullptr) return nullptr;
    at = next;
  }
  return at == this ? nullptr : const_cast<GameObject*>(at);
}

// Searches depth first, so a match deep under the first child wins over the second child itself.
// Without includeInactive, an inactive child hides its whole subtree.
GameObject* GameObject::FindDeep(std::string_view name, bool includeInactive) const {
  for (const auto& child : m_children) {
    if (!includeInactive && !child->m_activeSelf) continue;
    if (child->m_name == name) return child.get();
    if (GameObject* found = child->FindDeep(name, includeInactive)) return found;
  }
  return nullptr;
}

namespace {

// Returns true once visit asks to stop, which ends the walk at every level. Checking each object's
// own flag is enough, since its ancestors were checked on the way down.
template <typename Visit>
bool WalkActive(GameObject& object, Visit& visit) {
  if (!object.ActiveSelf() || object.IsDestroying()) return false;
  if (visit(object)) return true;
  for (std::size_t i = 0; i < object.ChildCount(); ++i) {
    if (WalkActive(*object.Child(i), visit)) return true;
  }
  return false;
}

// Calls visit on every active object of the loaded scenes until it returns true.
template <typename Visit>
void WalkLoadedScenes(Visit visit) {
  for (std::size_t s = 0; s < SceneManager::LoadedSceneCount(); ++s) {
    Scene& scene = SceneManager::LoadedScene(s);
    for (std::size_t r = 0; r < scene.RootCount(); ++r) {
      if (WalkActive(*scene.Root(r), visit)) return;
    }
  }
}

}  // namespace

GameObject* GameObject::FindInScenes(std::string_view nameOrPath) {
  GameObject* found = nullptr;
  // The leading slash is optional, and "/Root" alone becomes a plain name search at any depth.
  if (!nameOrPath.empty() && nameOrPath.front() == '/') nameOrPath.remove_prefix(1);
  const auto slash = nameOrPath.find('/');
  if (slash != std::string_view::npos) {
    // A path: its first step names a root, the rest walks down active children.
    const std::string_view rootName = nameOrPath.substr(0, slash);
    const std::string_view rest = nameOrPath.substr(slash + 1);
    for (std::size_t s = 0; s < SceneManager::LoadedSceneCount() && !found; ++s) {
      Scene& scene = SceneManager::LoadedScene(s);
      for (std::size_t r = 0; r < scene.RootCount() && !found; ++r) {
        GameObject* root = scene.Root(r);
        if (root->Name() != rootName || !root->ActiveInHierarchy()) continue;
        // If the rest of the path fails here, the loops go on to the next root of the same name.
        // An empty rest, as in "Root/", finds nothing.
        GameObject* at = root->Find(rest);
        if (at != nullptr && at->ActiveInHierarchy() && !at->IsDestroying()) found = at;
      }
    }
    return found;
  }
  WalkLoadedScenes([&](GameObject& o) {
    if (o.Name() != nameOrPath) return false;
    found = &o;
    return true;
  });
  return found;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
  GameObject* found = nullptr;
  WalkLoadedScenes([&](GameObject& o) {
    if (!o.CompareTag(tag)) return false;
    found = &o;
    return true;
  });
  return found;
}

void GameObject::FindGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out) {
  out.clear();
  WalkLoadedScenes([&](GameObject& o) {
    if (o.CompareTag(tag)) out.push_back(&o);
    // Returning false keeps the walk going, so all matches are collected.
    return false;
  });
}

void GameObject::DontDestroyOnLoad(GameObject* object) {
  if (object == nullptr) return;
  GameObject* root = object->Root();
  if (root != object) {
    Log::Warn("DontDestroyOnLoad on child \"{}\": keeping its whole root \"{}\"", object->m_name,
              root->m_name);
  }
  Scene& persistent = SceneManager::PersistentScene();
  if (root->m_scene == &persistent) return;
  // A root that was already active is moved without any lifecycle calls.
  const bool was = root->ActiveInHierarchy();
  std::unique_ptr<GameObject> self = root->DetachSelf();
  root->SetSceneRecursive(&persistent);
  persistent.AdoptRoot(std::move(self));
  // Marked while its scene was still being built: it is live from now on.
  if (!was && root->ActiveInHierarchy()) Lifecycle::Activate(*root);
}

}  // namespace engine
