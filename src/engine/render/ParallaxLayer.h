#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Math.h"

namespace engine {

// Scenery depth: each LateUpdate the layer slides along the camera's travel (world z) by
// `factor` of the camera's distance from the layer's parent, so a far layer (factor near 1)
// seems to stay with the horizon while the ground (0) passes at full speed; a negative factor
// passes faster than the ground (foreground). The layer's own position in the prefab is its
// place when the camera is level with the parent.
class ParallaxLayer : public Behaviour {
 public:
  float factor = 0.f;

  // Places the layer for the main camera now (LateUpdate does this every frame).
  void Apply();

  void Deserialize(const nlohmann::ordered_json& fields, const FieldContext& context) override;

 protected:
  void LateUpdate() override;

 private:
  bool m_hasRest = false;
  Vec3 m_rest;
};

}  // namespace engine
