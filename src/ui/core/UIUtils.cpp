/*
 * Converts world positions into a parent's local UI coordinates and finds the Text behind a label
 * field. Both helpers are stateless: the handle and pending name belong to the caller, who passes
 * the same pair each time.
 */
#include "ui/core/UIUtils.h"

#include "engine/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFields.h"

namespace vornel {

engine::Vec2 UIUtils::TransPointWorldToUI(const engine::RectTransform* parent,
                                          const engine::Vec3& worldPos) {
  const engine::Camera* camera = engine::Camera::Main();
  if (camera == nullptr) {
    engine::Log::Warn("TransPointWorldToUI: no main camera");
    return {};
  }
  const engine::Vec3 screen = camera->WorldToScreenPoint(worldPos);
  if (parent == nullptr) return {screen.x, screen.y};
  // Screen elements are laid out in screen space, so the UI camera maps screen points 1:1.
  const engine::Vec2 pivot = parent->ScreenPivot();
  // The offset from the pivot is in screen units, so it is divided by the parent's scale: 100
  // units at scale 2 become 50 local ones. A zero scale counts as 1, which avoids a division by
  // zero.
  const engine::Vec2 scale = parent->ScreenScale();
  const float sx = scale.x != 0.0f ? scale.x : 1.0f;
  const float sy = scale.y != 0.0f ? scale.y : 1.0f;
  return {(screen.x - pivot.x) / sx, (screen.y - pivot.y) / sy};
}

engine::Text* UIUtils::ResolveText(const engine::GameObject& self,
                                   engine::Handle<engine::GameObject>& handle,
                                   std::string& pendingName) {
  engine::GameObject* go = engine::ResolveObjectRef(self, handle, pendingName);
  return go != nullptr ? go->GetComponent<engine::Text>() : nullptr;
}

}  // namespace vornel
