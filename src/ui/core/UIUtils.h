#pragma once

#include <string>

#include "engine/scene/Math.h"
#include "engine/scene/Object.h"

namespace engine {
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

namespace vornel {

class UIUtils {
 public:
  // A world point (through the main camera) in `parent`'s local 2D coordinates, relative to
  // its pivot. Without a main camera or a parent the point is returned as the screen point
  // (or zero).
  static engine::Vec2 TransPointWorldToUI(const engine::RectTransform* parent,
                                          const engine::Vec3& worldPos);
  // The Text of a label field read with ReadObjectRefField (resolved on first use), or
  // nullptr when the field names nothing with a Text.
  static engine::Text* ResolveText(const engine::GameObject& self,
                                   engine::Handle<engine::GameObject>& handle,
                                   std::string& pendingName);
};

}  // namespace vornel
