/*
 * Position and facing writes store new values and stamp them with the clock's logic frame, without
 * touching the drawn object. Update then compares each stamp with the current frame to choose
 * between blending, landing on the end value and leaving the drawn object alone. Reset skips the
 * blend, draws the logic values directly and clears both stamps.
 */
#include "math/LogicTransform.h"

#include <cmath>
#include <numbers>

#include "math/LogicGameObject.h"

namespace vornel {

namespace {

// The rotation that turns the object's forward (+z) to `direction`, with world up kept up.
engine::Quat FacingRotation(const engine::Vec3& direction) {
  constexpr float kDegrees = 180.0f / std::numbers::pi_v<float>;
  const float horizontal = std::sqrt(direction.x * direction.x + direction.z * direction.z);
  const float yaw = std::atan2(direction.x, direction.z) * kDegrees;
  // The sign is flipped because a positive pitch tips forward down: a direction 45 degrees above
  // the horizon gives -45.
  const float pitch = std::atan2(-direction.y, horizontal) * kDegrees;
  return engine::Quat::Euler({pitch, yaw, 0.0f});
}

}  // namespace

LogicTransform::LogicTransform(LogicGameObject& owner, const ILogicClock* clock)
    : _gameObject(&owner), m_clock(clock) {}

int LogicTransform::CurrentFrame() const {
  return m_clock ? m_clock->LogicFrameCount() : 0;
}

float LogicTransform::CurrentInterpolation() const {
  return m_clock ? m_clock->RenderUpdateInterpolation() : 1.0f;
}

void LogicTransform::position(const VInt3& v) {
  const int frame = CurrentFrame();
  // Writes of B then C over A in frame 7 leave A as the start and C as the end.
  if (frame != posLogicFrame) {
    _positionLast = _position;
    posLogicFrame = frame;
  }
  _position = v;
}

void LogicTransform::SetPositionInOneFrame(const VInt3& position) {
  // The stamp stays as it was, so Update draws this value only while the last stamped change is in
  // the current or previous frame.
  _position = position;
}

VInt3 LogicTransform::forward() const {
  return _forward.IsZero() ? VInt3::forward : _forward;
}

void LogicTransform::forward(const VInt3& v) {
  _forwardLast = _forward;
  _forward = VInt3(v.x, 0, v.z);
  if (_forward.IsZero()) {
    _forward = VInt3::forward;
  } else {
    _forward.NormalizeTo(1000);
  }
  rotLogicFrame = CurrentFrame();
}

void LogicTransform::LookAt(const LogicTransform& logic) {
  forward(logic._position - _position);
}

engine::Vec3 LogicTransform::localScale() const {
  return transformSrc().LocalScale();
}

void LogicTransform::localScale(const engine::Vec3& scale) {
  transformSrc().SetLocalScale(scale);
}

engine::GameObject* LogicTransform::parent() const {
  return gameObjectSrc().Parent();
}

bool LogicTransform::SetParent(engine::GameObject* p, bool worldPositionStays) {
  return gameObjectSrc().SetParent(p, worldPositionStays);
}

engine::GameObject* LogicTransform::GetChild(std::size_t idx) const {
  return gameObjectSrc().Child(idx);
}

engine::GameObject& LogicTransform::gameObjectSrc() const {
  return _gameObject->GetGameObject();
}

engine::Transform& LogicTransform::transformSrc() const {
  return _gameObject->GetTransform();
}

void LogicTransform::Reset() {
  engine::Transform& drawn = transformSrc();
  drawn.SetPosition(_position.vec3());
  drawn.SetRotation(FacingRotation(forward().vec3()));
  posLogicFrame = -1;
  rotLogicFrame = -1;
}

bool LogicTransform::IsChanged() const {
  const int frame = CurrentFrame();
  // Stamps start at 0, so a new transform also counts as changed while the frame reads 0.
  return posLogicFrame == frame || rotLogicFrame == frame;
}

void LogicTransform::Update() {
  const int frame = CurrentFrame();
  const float t = CurrentInterpolation();
  engine::Transform& drawn = transformSrc();
  if (posLogicFrame == frame) {
    drawn.SetPosition(VInt3::Lerp(_positionLast, _position, t).vec3());
  } else if (frame == posLogicFrame + 1) {
    // The change's logic frame has passed: land exactly on the value.
    drawn.SetPosition(_position.vec3());
  }
  if (rotLogicFrame == frame) {
    VInt3 facing = VInt3::Lerp(_forwardLast, _forward, t);
    // Opposite facings can cancel out halfway, and a zero vector has no direction to turn to.
    if (facing.IsZero()) facing = VInt3::forward;
    drawn.SetRotation(FacingRotation(facing.vec3()));
  }
}

}  // namespace vornel
