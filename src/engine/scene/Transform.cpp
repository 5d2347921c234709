/*
 * Combines each object's local position, rotation and scale with those of its parents, and
 * converts points both ways. World values are worked out on demand by recursing to the root and
 * cached with the LayoutVersion at which they were known good. A read asks StillHolds first, which
 * compares that stamp with the latest change along the parent chain. Setters taking world values
 * convert them to the parent's space and store local ones.
 */
#include "engine/scene/Transform.h"

#include <algorithm>

#include "engine/scene/FieldContext.h"
#include "engine/scene/GameObject.h"

namespace engine {

Transform* Transform::ParentTransform() const {
  GameObject* parent = GetGameObject().Parent();
  return parent != nullptr ? &parent->GetTransform() : nullptr;
}

// A world value depends on every ancestor, so the newest change among them counts. The answer is
// remembered for the current version, which spares siblings from walking the same parents again.
std::uint64_t Transform::ChainChangedAt() const {
  const std::uint64_t now = LayoutVersion::Now();
  if (m_chainAt == now) return m_chainChangedAt;
  std::uint64_t at = std::max(m_changedAt, LayoutVersion::AllAt());
  if (const Transform* parent = ParentTransform()) at = std::max(at, parent->ChainChangedAt());
  m_chainChangedAt = at;
  m_chainAt = now;
  return at;
}

// A value stamped 5 with the chain last changed at 4 still holds at version 9 and is restamped 9,
// so the next check is one comparison. Had the chain changed at 7, it would be stale. Stamp 0
// means never computed.
bool Transform::StillHolds(std::uint64_t& at) const {
  const std::uint64_t now = LayoutVersion::Now();
  if (at == now) return true;
  if (at == 0 || ChainChangedAt() > at) return false;
  at = now;
  return true;
}

const Transform::WorldMap& Transform::WorldMapNow() const {
  if (StillHolds(m_mapAt)) return m_map;
  const std::uint64_t now = LayoutVersion::Now();
  // In the parent's space: scaled, turned, then moved to the origin. Most objects are not
  // turned at all; their axes are the scaled parent axes.
  const Vec3& s = m_localScale;
  const bool turned = !(m_localRotation == Quat::Identity());
  // The map stores where the three local axes and the origin land. Scale (2, 3, 1) turned 90
  // degrees about z gives x axis (0, 2, 0) and y axis (-3, 0, 0), which the parent's axes then
  // transform.
  WorldMap local{turned ? m_localRotation.Rotate({s.x, 0.0f, 0.0f}) : Vec3{s.x, 0.0f, 0.0f},
                 turned ? m_localRotation.Rotate({0.0f, s.y, 0.0f}) : Vec3{0.0f, s.y, 0.0f},
                 turned ? m_localRotation.Rotate({0.0f, 0.0f, s.z}) : Vec3{0.0f, 0.0f, s.z},
                 OriginInParent()};
  if (const Transform* parent = ParentTransform()) {
    const WorldMap& up = parent->WorldMapNow();
    const auto turn = [&up](const Vec3& v) { return up.x * v.x + up.y * v.y + up.z * v.z; };
    if (turned) {
      local = {turn(local.x), turn(local.y), turn(local.z), up.Apply(local.origin)};
    } else {
      local = {up.x * s.x, up.y * s.y, up.z * s.z, up.Apply(local.origin)};
    }
  }
  m_map = local;
  m_mapAt = now;
  return m_map;
}

Vec3 Transform::TransformPoint(const Vec3& local) const {
  return WorldMapNow().Apply(local);
}

// Undoes the chain from the root down, and at each level the origin, then the rotation, then the
// scale. With origin x = 10, scale 2 and no rotation, 14 becomes 2. An axis scaled to zero has no
// inverse and yields 0.
Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
  const Transform* parent = ParentTransform();
  const Vec3 inParent = parent != nullptr ? parent->InverseTransformPoint(world) : world;
  const Vec3 rotated = m_localRotation.Inverse().Rotate(inParent - OriginInParent());
  auto div = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
  return {div(rotated.x, m_localScale.x), div(rotated.y, m_localScale.y),
          div(rotated.z, m_localScale.z)};
}

Vec3 Transform::Position() const {
  // The world map's origin is the parent's map applied to the origin in the parent: the same
  // sum, so a sprite sorted by its position and drawn by its corners works its chain out once.
  return WorldMapNow().origin;
}

Quat Transform::Rotation() const {
  if (StillHolds(m_rotationAt)) return m_rotation;
  const Transform* parent = ParentTransform();
  // The parent stands on the left because the local rotation applies first.
  m_rotation = parent != nullptr ? parent->Rotation() * m_localRotation : m_localRotation;
  m_rotationAt = LayoutVersion::Now();
  return m_rotation;
}

// Multiplies scales per axis and leaves rotation out. Under a parent scaled (2, 1, 1), a child
// turned 90 degrees about z reports x = 2, though its mapped x axis has length 1.
Vec3 Transform::LossyScale() const {
  if (StillHolds(m_scaleAt)) return m_lossyScale;
  const Transform* parent = ParentTransform();
  m_lossyScale = parent != nullptr ? parent->LossyScale().Scale(m_localScale) : m_localScale;
  m_scaleAt = LayoutVersion::Now();
  return m_lossyScale;
}

void Transform::SetPosition(const Vec3& world) {
  const Transform* parent = ParentTransform();
  const Vec3 inParent = parent != nullptr ? parent->InverseTransformPoint(world) : world;
  // Goes through the virtual setter, so a RectTransform moves its anchored position instead.
  SetLocalPosition(inParent);
}

void Transform::SetRotation(const Quat& world) {
  const Transform* parent = ParentTransform();
  // Chosen so that parent rotation times local rotation gives `world` again.
  Change(m_localRotation, parent != nullptr ? parent->Rotation().Inverse() * world : world);
}

// Writes the three fields directly and bumps the version once for all of them.
void Transform::ResetLocal() {
  m_localPosition = {};
  m_localRotation = {};
  m_localScale = Vec3::One();
  LayoutVersion::Bump();
}

namespace {

bool ReadVec3(const nlohmann::ordered_json& fields, std::string_view name, Vec3& out,
              const FieldContext& context) {
  if (!fields.contains(name)) return false;
  const auto& v = fields[std::string(name)];
  if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() ||
      !v[2].is_number()) {
    ThrowFieldError(name, "expected [x, y, z], got " + v.dump(), context);
  }
  out = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
  return true;
}

}  // namespace

void Transform::Deserialize(const nlohmann::ordered_json& fields, const FieldContext& context) {
  LayoutVersion::Bump();
  ReadVec3(fields, "localPosition", m_localPosition, context);
  ReadVec3(fields, "localScale", m_localScale, context);
  // Read into a temporary because the stored form is a quaternion; without the field, the present
  // rotation stays.
  Vec3 euler;
  if (ReadVec3(fields, "localEulerAngles", euler, context)) m_localRotation = Quat::Euler(euler);
}

}  // namespace engine
