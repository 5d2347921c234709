#include "presentation/EffectHandler_Follow.h"

#include "engine/scene/Transform.h"

namespace vornel {

void EffectHandler_Follow::OnUpdateLogic(int deltaTime) {
  EffectHandler::OnUpdateLogic(deltaTime);
  if (!Node.IsUsable()) SetRemoved(true);
}

void EffectHandler_Follow::OnUpdate(float deltaTime) {
  EffectHandler::OnUpdate(deltaTime);
  if (engine::GameObject* node = Node.Get()) {
    GetTransform().SetPosition(node->GetTransform().Position() + Padding);
  }
}

void EffectHandler_Follow::Deserialize(const nlohmann::ordered_json& fields,
                                       const engine::FieldContext& context) {
  EffectHandler::Deserialize(fields, context);
  if (!fields.is_object()) return;
  auto it = fields.find("Padding");
  if (it == fields.end()) return;
  if (!it->is_array() || it->size() != 3 || !(*it)[0].is_number() || !(*it)[1].is_number() ||
      !(*it)[2].is_number()) {
    engine::ThrowFieldError("Padding", "expected [x, y, z], got " + it->dump(), context);
  }
  Padding = {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
}

}  // namespace vornel
