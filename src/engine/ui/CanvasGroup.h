#pragma once

#include <vector>

#include "engine/scene/Behaviour.h"

namespace engine {

class GameObject;

// Fades and locks a whole subtree. Values combine down the hierarchy until a group with
// `ignoreParentGroups`: alphas multiply, and one non-interactable or non-blocking group
// makes everything below it so.
class CanvasGroup : public Behaviour {
 public:
  float alpha = 1.f;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  // The combined values for `object` (enabled groups on it and above it).
  static float EffectiveAlpha(const GameObject& object);
  static bool AllowsInteraction(const GameObject& object);
  static bool BlocksRaycasts(const GameObject& object);

  // The enabled groups on `object` and above it, nearest first, whatever they ignore. Which
  // groups these are changes only with the scene's shape (HierarchyVersion), so callers asking
  // every frame keep the chain and only read the groups' values again.
  static void CollectChain(const GameObject& object, std::vector<const CanvasGroup*>& out);
  static bool AllowsInteraction(const std::vector<const CanvasGroup*>& chain);

  void Deserialize(const nlohmann::ordered_json& fields, const FieldContext& context) override;
};

}  // namespace engine
