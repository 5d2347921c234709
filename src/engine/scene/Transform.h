#pragma once

#include <cstddef>

#include "engine/scene/Component.h"
#include "engine/scene/LayoutVersion.h"
#include "engine/scene/Math.h"

namespace engine {

// Local position, rotation and scale relative to the parent object. World values are derived
// from the parent chain and remembered until this transform or one above it changes (every
// setter that changes a value stamps the transform with a new LayoutVersion).
class Transform : public Component {
 public:
  // For a RectTransform the local position is derived from its layout (anchors, pivot,
  // anchored position); setting it moves the anchored position.
  virtual Vec3 LocalPosition() const { return m_localPosition; }
  const Quat& LocalRotation() const { return m_localRotation; }
  const Vec3& LocalScale() const { return m_localScale; }
  virtual void SetLocalPosition(const Vec3& p) { Change(m_localPosition, p); }
  void SetLocalRotation(const Quat& r) { Change(m_localRotation, r); }
  void SetLocalScale(const Vec3& s) { Change(m_localScale, s); }
  void SetLocalEulerAngles(const Vec3& degrees) { SetLocalRotation(Quat::Euler(degrees)); }

  Vec3 Position() const;
  Quat Rotation() const;
  // The product of the scales up the chain (ignores rotation, as a lossy scale does).
  Vec3 LossyScale() const;
  void SetPosition(const Vec3& world);
  void SetRotation(const Quat& world);

  // Local point of this transform -> world, and back.
  Vec3 TransformPoint(const Vec3& local) const;
  // Several local points at once (a sprite's corners): the world map is looked up once.
  template <std::size_t N>
  void TransformPoints(const Vec3 (&local)[N], Vec3 (&world)[N]) const {
    const WorldMap& map = WorldMapNow();
    for (std::size_t i = 0; i < N; ++i) world[i] = map.Apply(local[i]);
  }
  Vec3 InverseTransformPoint(const Vec3& world) const;

  // Resets local position to zero, rotation to none and scale to one.
  void ResetLocal();

  void Deserialize(const nlohmann::ordered_json& fields, const FieldContext& context) override;

 protected:
  // Where this transform's origin sits in its parent's space (RectTransform computes it).
  virtual Vec3 OriginInParent() const { return m_localPosition; }
  Transform* ParentTransform() const;
  // Stores `value` into `field`; only a real change stamps this transform (screens set the same
  // position every frame; that must not cost any cached value).
  template <typename T>
  void Change(T& field, const T& value) {
    if (field == value) return;
    field = value;
    m_changedAt = LayoutVersion::Move();
  }
  // Whether a value cached at LayoutVersion `at` still holds; a value that holds is re-dated to
  // now, so the next ask costs one compare.
  bool StillHolds(std::uint64_t& at) const;

  Vec3 m_localPosition;
  Quat m_localRotation;
  Vec3 m_localScale = Vec3::One();

 private:
  friend class GameObject;
  // The latest change to this transform or any above it, worked out once per LayoutVersion.
  std::uint64_t ChainChangedAt() const;
  std::uint64_t m_changedAt = 0;
  mutable std::uint64_t m_chainAt = 0, m_chainChangedAt = 0;
  // World values as of a LayoutVersion (0: none yet).
  mutable std::uint64_t m_rotationAt = 0, m_scaleAt = 0;
  mutable Vec3 m_lossyScale;
  mutable Quat m_rotation;
  // Local -> world as one affine map (columns, then the origin), so a point costs one
  // product however deep the object sits: sprites send four corners a frame through it.
  struct WorldMap {
    Vec3 x, y, z, origin;
    Vec3 Apply(const Vec3& p) const { return origin + x * p.x + y * p.y + z * p.z; }
  };
  const WorldMap& WorldMapNow() const;
  mutable std::uint64_t m_mapAt = 0;
  mutable WorldMap m_map;
};

}  // namespace engine
