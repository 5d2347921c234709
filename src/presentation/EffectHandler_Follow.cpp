/*
 * Copies the anchor's position every rendered frame and checks in the logic step that the anchor
 * is still there.
 */
#include "presentation/EffectHandler_Follow.h"

#include "engine/scene/Transform.h"
#include "engine/ui/UiFields.h"

namespace vornel {

void EffectHandler_Follow::OnUpdateLogic(int deltaTime) {
  EffectHandler::OnUpdateLogic(deltaTime);
  if (!Node.IsUsable()) SetRemoved(true);
}

void EffectHandler_Follow::OnUpdate(float deltaTime) {
  EffectHandler::OnUpdate(deltaTime);
  if (engine::GameObject* node = Node.Get()) {
    // The rotation stays as placed, and Padding is a world offset that does not turn with the
    // anchor.
    GetTransform().SetPosition(node->GetTransform().Position() + Padding);
  }
}

void EffectHandler_Follow::Deserialize(const nlohmann::ordered_json& fields,
                                       const engine::FieldContext& context) {
  EffectHandler::Deserialize(fields, context);
  engine::ReadVec3Field(fields, "Padding", Padding, context);
}

}  // namespace vornel
