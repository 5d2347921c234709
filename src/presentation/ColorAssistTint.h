#pragma once

#include "data/audio/ColorAssistManager.h"
#include "engine/scene/Behaviour.h"

namespace vornel {

// Gives the graphics (screen images and texts), sprites and particle emitters of its object, and of its
// children when `children` is set, the colour of one palette meaning, and follows the
// colour-assist switch. The alpha of each target is kept (fades stay fades).
class ColorAssistTint : public engine::Behaviour {
 public:
  AssistColor entry = AssistColor::DamagePhysical;
  bool children = false;

  // Tints now with the palette in use.
  void Apply();
  bool AppliedAssist() const { return m_applied == 1; }

  void Deserialize(const nlohmann::ordered_json& fields,
                   const engine::FieldContext& context) override;

 protected:
  void OnEnable() override { Apply(); }
  // Re-tints when the switch changed since the last tint (checked per frame: pooled items
  // come and go too often to subscribe each time).
  void Update() override;

 private:
  int m_applied = -1;  // -1 never, 0 normal palette, 1 assist palette
};

}  // namespace vornel
