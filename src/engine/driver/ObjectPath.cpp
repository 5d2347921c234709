/*
 * Finds a scene object from names joined by slashes, and builds such a path from an object.
 * Resolve splits the path, collects the objects in the loaded scenes that fit the first step, and
 * walks down from each in turn. The first walk that ends on an active object settles it; otherwise
 * the first one that resolved is returned. Objects being destroyed are passed over both as starts
 * and as children.
 */
#include "engine/driver/ObjectPath.h"

#include <algorithm>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace engine {

namespace {

std::vector<std::string_view> Steps(std::string_view path) {
  if (!path.empty() && path.front() == '/') path.remove_prefix(1);
  std::vector<std::string_view> steps;
  // Empty pieces are kept so that Resolve can refuse them: "/A/B" gives A and B, "A//B" gives A,
  // an empty step and B. An empty path gives one empty step, so the list has a front.
  while (true) {
    const auto slash = path.find('/');
    steps.push_back(path.substr(0, slash));
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return steps;
}

GameObject* ChildNamed(const GameObject& parent, std::string_view name, bool wantActive) {
  GameObject* any = nullptr;
  for (std::size_t i = 0; i < parent.ChildCount(); ++i) {
    GameObject* child = parent.Child(i);
    if (child->Name() != name || child->IsDestroying()) continue;
    // With wantActive the first active match wins, and an inactive one is returned only when no
    // active sibling has the name.
    if (!wantActive || child->ActiveInHierarchy()) return child;
    if (any == nullptr) any = child;
  }
  return any;
}

// Walks the steps after the first from `start`; `depth` counts the steps that were found.
GameObject* Walk(GameObject* start, const std::vector<std::string_view>& steps, bool wantActive,
                 std::size_t& depth) {
  GameObject* at = start;
  depth = 1;
  for (std::size_t i = 1; i < steps.size(); ++i) {
    GameObject* next = ChildNamed(*at, steps[i], wantActive);
    if (next == nullptr) return nullptr;
    at = next;
    depth = i + 1;
  }
  return at;
}

template <typename F>
void EachObject(GameObject& o, F& visit) {
  visit(o);
  for (std::size_t i = 0; i < o.ChildCount(); ++i) EachObject(*o.Child(i), visit);
}

// Every live object named `name`: the roots of every scene first, then depth first.
std::vector<GameObject*> Candidates(std::string_view name) {
  std::vector<GameObject*> roots;
  std::vector<GameObject*> deeper;
  for (std::size_t s = 0; s < SceneManager::LoadedSceneCount(); ++s) {
    Scene& scene = SceneManager::LoadedScene(s);
    for (std::size_t r = 0; r < scene.RootCount(); ++r) {
      GameObject* root = scene.Root(r);
      auto visit = [&](GameObject& o) {
        if (o.Name() != name || o.IsDestroying()) return;
        (&o == root ? roots : deeper).push_back(&o);
      };
      EachObject(*root, visit);
    }
  }
  roots.insert(roots.end(), deeper.begin(), deeper.end());
  return roots;
}

std::string Join(const std::vector<std::string_view>& steps, std::size_t count) {
  std::string out;
  for (std::size_t i = 0; i < count; ++i) {
    if (i > 0) out += '/';
    out += steps[i];
  }
  return out;
}

}  // namespace

ObjectPath::Lookup ObjectPath::Resolve(std::string_view path) {
  Lookup result;
  const std::vector<std::string_view> steps = Steps(path);
  for (std::string_view step : steps) {
    if (step.empty()) return result;
  }
  std::size_t best = 0;
  GameObject* fallback = nullptr;  // resolves, but is not active
  for (GameObject* start : Candidates(steps.front())) {
    std::size_t depth = 0;
    GameObject* found = Walk(start, steps, true, depth);
    if (found != nullptr && found->ActiveInHierarchy()) {
      result.object = found;
      result.reached = Join(steps, steps.size());
      return result;
    }
    // Preferring active children can lead into a branch that lacks a later step. For A/B/C, with
    // an inactive first B that holds C and an active second B that does not, the walk above fails
    // and this one finds C.
    if (found == nullptr) found = Walk(start, steps, false, depth);
    if (found != nullptr && fallback == nullptr) fallback = found;
    best = std::max(best, depth);
  }
  result.object = fallback;
  // Without a full match, best is the greatest depth over the starts, or 0 when there were none,
  // which joins to an empty text.
  result.reached = Join(steps, fallback != nullptr ? steps.size() : best);
  return result;
}

std::string ObjectPath::Of(const GameObject& object) {
  std::string path = object.Name();
  for (const GameObject* p = object.Parent(); p != nullptr; p = p->Parent())
    path = p->Name() + "/" + path;
  return path;
}

}  // namespace engine
