/*
 * Works out a goal pose from the target's current transform and eases the rig's own transform
 * toward it. Awake and Update share Goal; whichever first finds a target jumps to the pose and
 * sets m_placed, and later updates ease. Without a target the rig keeps its pose.
 */
#include "presentation/CamCtr.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/scene/Transform.h"
#include "engine/services/Time.h"
#include "engine/ui/UiFields.h"
#include "presentation/FacingRotation.h"

namespace vornel {

namespace {

// Normalised linear blend along the shorter way.
engine::Quat Blend(engine::Quat a, engine::Quat b, float t) {
  // A quaternion and its negative are the same rotation, so a negative dot product flips b to
  // avoid turning the long way round.
  const float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  const float s = dot < 0.0f ? -1.0f : 1.0f;
  engine::Quat q{a.x + (s * b.x - a.x) * t, a.y + (s * b.y - a.y) * t, a.z + (s * b.z - a.z) * t,
                 a.w + (s * b.w - a.w) * t};
  const float len = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
  // A zero-length mix cannot be normalised; the end rotation is used instead.
  if (len == 0.0f) return b;
  return {q.x / len, q.y / len, q.z / len, q.w / len};
}

}  // namespace

bool CamCtr::Goal(engine::Vec3& position, engine::Quat& rotation) const {
  const engine::GameObject* target = Target.Get();
  if (target == nullptr) return false;
  const engine::Transform& t = target->GetTransform();
  const engine::Quat turn = t.Rotation();
  position = t.Position() + turn.Rotate(PosFix);
  // Only the target's forward goes into the rotation, whereas PosFix above is turned by its whole
  // rotation: a target rolling about its forward axis swings the offset without rolling the view.
  rotation = FacingRotation(turn.Rotate({0.0f, 0.0f, 1.0f})) * engine::Quat::Euler(RotaFix);
  return true;
}

void CamCtr::Awake() {
  engine::Vec3 position;
  engine::Quat rotation;
  if (!Goal(position, rotation)) return;
  GetTransform().SetPosition(position);
  GetTransform().SetRotation(rotation);
  m_placed = true;
}

void CamCtr::Update() {
  engine::Vec3 position;
  engine::Quat rotation;
  if (!Goal(position, rotation)) return;
  engine::Transform& own = GetTransform();
  if (!m_placed) {
    // The target came after creation: start at the goal, as at creation.
    own.SetPosition(position);
    own.SetRotation(rotation);
    m_placed = true;
    return;
  }
  const float dt = engine::Time::DeltaTime();
  // Speed 5 over a 0.02 s frame closes a tenth of the remaining gap, and the clamp stops long
  // frames from passing the goal.
  own.SetPosition(
      engine::Vec3::Lerp(own.Position(), position, std::clamp(TransSpeed * dt, 0.0f, 1.0f)));
  own.SetRotation(Blend(own.Rotation(), rotation, std::clamp(RotaSpeed * dt, 0.0f, 1.0f)));
}

void CamCtr::Deserialize(const nlohmann::ordered_json& fields,
                         const engine::FieldContext& context) {
  engine::ReadVec3Field(fields, "PosFix", PosFix, context);
  engine::ReadVec3Field(fields, "RotaFix", RotaFix, context);
  engine::ReadField(fields, "TransSpeed", TransSpeed, context);
  engine::ReadField(fields, "RotaSpeed", RotaSpeed, context);
  std::string pending;
  Target = engine::ReadObjectRefField(fields, "Target", context, pending);
}

}  // namespace vornel
