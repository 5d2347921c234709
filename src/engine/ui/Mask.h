#pragma once

#include "engine/scene/Behaviour.h"

namespace engine {

// Clips everything below it (drawing and pointer hits) to its own rectangle. With
// `showMaskGraphic` off, the object's own graphic is not drawn (it still catches hits).
class Mask : public Behaviour {
 public:
  bool showMaskGraphic = true;
  void Deserialize(const nlohmann::ordered_json& fields, const FieldContext& context) override;
};

// A rectangular clip that never draws a graphic of its own object differently.
class RectMask2D : public Mask {};

}  // namespace engine
