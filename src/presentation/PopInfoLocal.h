#pragma once

#include <string>

#include "engine/scene/Math.h"
#include "presentation/PopInfo.h"

namespace vornel {

// A floating text at a fixed world position `Pos` instead of a scene anchor.
class PopInfoLocal : public PopInfo {
 public:
  engine::Vec3 Pos;

  // Like PopInfo, from the screen position of Pos; the anchor is kept but not used.
  void Setup(engine::RectTransform* parent, engine::GameObject* bindTrans,
             const std::string& msg) override;
};

}  // namespace vornel
