#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Math.h"
#include "engine/scene/Object.h"

namespace vornel {

// A rig that keeps a fixed pose relative to its target: offset in the target's frame, looking
// along the target's forward with an extra rotation, eased toward that pose every frame.
class CamCtr : public engine::Behaviour {
 public:
  engine::Handle<engine::GameObject> Target;
  engine::Vec3 PosFix;
  engine::Vec3 RotaFix;  // Euler degrees
  float TransSpeed = 5.0f;
  float RotaSpeed = 5.0f;

  // The goal pose from the target now; false without a target.
  bool Goal(engine::Vec3& position, engine::Quat& rotation) const;

  void Deserialize(const nlohmann::ordered_json& fields,
                   const engine::FieldContext& context) override;

 protected:
  // Jumps to the goal.
  void Awake() override;
  // Eases toward the goal by TransSpeed and RotaSpeed times the frame time.
  void Update() override;

 private:
  bool m_placed = false;
};

}  // namespace vornel
