#pragma once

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

  void Deserialize(const nlohmann::ordered_json& fields, const FieldContext& context) override;
};

}  // namespace engine
