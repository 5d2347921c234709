#pragma once

#include "engine/render/Color.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Math.h"

namespace vornel {

// The scene's stand-in light for drawn shadows: publishes its height, colour and direction to
// every material as "_shadowHight", "_shadowColor" and "_shadowDir", when created and every
// rendered frame (so a moved light is seen at once).
class FakeLight : public engine::Behaviour {
 public:
  float shadowHight = 0.0f;
  engine::Color shadowColor{0.0f, 0.0f, 0.0f, 0.5f};
  engine::Vec3 shadowDir{0.0f, -1.0f, 0.0f};

  void Publish() const;

  void Deserialize(const nlohmann::ordered_json& fields,
                   const engine::FieldContext& context) override;

 protected:
  void Awake() override { Publish(); }
  void Update() override { Publish(); }
};

}  // namespace vornel
