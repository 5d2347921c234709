/*
 * Picks one of two fixed positions from the screen's aspect on enabling.
 */
#include "presentation/CameraRoot.h"

#include "engine/scene/Transform.h"
#include "engine/services/Screen.h"

namespace vornel {

engine::Vec3 CameraRoot::PositionFor(float width, float height) {
  // 1024 x 768 gives 1.33 and is narrow; a zero height counts as wide.
  return height > 0.0f && width / height < 1.5f ? NarrowPos : WidePos;
}

void CameraRoot::OnEnable() {
  GetTransform().SetPosition(PositionFor(engine::Screen::Width(), engine::Screen::Height()));
}

}  // namespace vornel
