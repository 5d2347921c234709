#pragma once

#include "engine/scene/GameObject.h"

namespace vornel {

// Static helpers for scene objects.
class SceneObjectUtils {
 public:
  static constexpr int kUILayer = 5;
  static constexpr int kModelLayer = 9;

  // Puts `trans` under `parent` with local position zero, scale one and no rotation.
  static void ResetParent(engine::GameObject* trans, engine::GameObject* parent);
  // Sets `obj` and all its descendants to the interface layer (5) / the model layer (9).
  static void ResetObjectLayer2UI(engine::GameObject* obj);
  static void ResetObjectLayerModel(engine::GameObject* obj);
  // Sets `obj` and all its descendants to `layer`.
  static void SetLayerRecursively(engine::GameObject* obj, int layer);

  // The T attached to `obj`, attaching a new one when it has none.
  template <typename T>
  static T& GetOrAddComponent(engine::GameObject& obj) {
    if (T* existing = obj.GetComponent<T>()) return *existing;
    return obj.AddComponent<T>();
  }
};

}  // namespace vornel
