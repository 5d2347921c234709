/*
 * Moves a scenery layer with the main camera. Each pass starts from the stored rest position, so
 * errors do not build up over frames.
 */
#include "engine/render/ParallaxLayer.h"

#include "engine/render/Camera.h"
#include "engine/scene/FieldContext.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

void ParallaxLayer::Apply() {
  Transform& t = GetTransform();
  // Captured on the first call, even without a camera, so nothing else should move the layer
  // before then.
  if (!m_hasRest) {
    m_rest = t.LocalPosition();
    m_hasRest = true;
  }
  const Camera* camera = Camera::Main();
  if (camera == nullptr) return;
  const GameObject* parent = GetGameObject().Parent();
  const float anchor = parent != nullptr ? parent->GetTransform().Position().z : 0.f;
  const float travel = camera->GetTransform().Position().z - anchor;
  // With travel 10 and factor 0.8 the layer moves 8 and falls back 2 against the camera.
  t.SetLocalPosition(m_rest + Vec3{0.f, 0.f, travel * factor});
}

void ParallaxLayer::LateUpdate() {
  Apply();
}

void ParallaxLayer::Deserialize(const nlohmann::ordered_json& fields,
                                const FieldContext& context) {
  ReadField(fields, "factor", factor, context);
  if (factor >= 1.f) {
    ThrowFieldError("factor", "expected below 1 (1 would stand still on screen for ever)", context);
  }
}

}  // namespace engine
