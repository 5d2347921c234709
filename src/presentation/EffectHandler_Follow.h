#pragma once

#include "engine/scene/GameObject.h"
#include "engine/scene/Math.h"
#include "engine/scene/Object.h"
#include "presentation/EffectHandler.h"

namespace vornel {

// An effect that follows a scene anchor without being its child, and ends when the anchor
// is gone.
class EffectHandler_Follow : public EffectHandler {
 public:
  // World offset from the anchor.
  engine::Vec3 Padding;
  engine::Handle<engine::GameObject> Node;

  // The base step, then removed when the anchor is gone (destroyed or being destroyed).
  void OnUpdateLogic(int deltaTime) override;
  // At the anchor's world position plus Padding, while the anchor exists.
  void OnUpdate(float deltaTime) override;
  void SetNode(engine::GameObject* node) override { Node = node; }

  void Deserialize(const nlohmann::ordered_json& fields,
                   const engine::FieldContext& context) override;
};

}  // namespace vornel
