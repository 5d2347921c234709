/*
 * Gives the scene graph its vectors, rotations and rectangles as plain values with no shared
 * state. Rotations travel as unit quaternions: Euler builds one from three AxisAngle turns, the
 * product chains them, Rotate applies them to a vector and EulerAngles turns them back into
 * degrees. Inverse and Rotate do not normalise, so they give a pure rotation only at unit length.
 */
#pragma once

#include <cmath>

namespace engine {

// Small value types for the scene graph. Floats: drawing only; the battle keeps its own
// fixed-point numbers.
struct Vec2 {
  float x = 0.0f;
  float y = 0.0f;

  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  // Component-wise product (scales, anchors).
  constexpr Vec2 Scale(Vec2 o) const { return {x * o.x, y * o.y}; }
  constexpr bool operator==(const Vec2&) const = default;
  // t is not clamped: from 0 to 10, t = 1.5 gives 15.
  static constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
};

struct Vec3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  constexpr Vec3 Scale(Vec3 o) const { return {x * o.x, y * o.y, z * o.z}; }
  constexpr bool operator==(const Vec3&) const = default;
  constexpr Vec2 XY() const { return {x, y}; }
  float Length() const { return std::sqrt(x * x + y * y + z * z); }
  static constexpr Vec3 One() { return {1.0f, 1.0f, 1.0f}; }
  static constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
  static constexpr float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  static constexpr Vec3 Cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
};

// A unit quaternion; identity by default.
struct Quat {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 1.0f;

  static constexpr Quat Identity() { return {}; }
  // Rotation from Euler angles in degrees, applied z, then x, then y.
  static Quat Euler(Vec3 degrees);
  static Quat AxisAngle(Vec3 axis, float degrees);
  // Euler angles in degrees (the inverse of Euler, each in [0, 360)).
  Vec3 EulerAngles() const;

  // The right operand turns first: (a * b).Rotate(v) matches a.Rotate(b.Rotate(v)), so the order
  // of the operands matters.
  constexpr Quat operator*(Quat o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
  }
  // Negating the vector part undoes the turn at unit length; another length would also need a
  // division by its square.
  constexpr Quat Inverse() const { return {-x, -y, -z, w}; }
  constexpr Vec3 Rotate(Vec3 v) const {
    const Vec3 u{x, y, z};
    const Vec3 t = Vec3::Cross(u, v) * 2.0f;
    return v + t * w + Vec3::Cross(u, t);
  }
  // Compares components, so q and -q differ although they turn a vector the same way.
  constexpr bool operator==(const Quat&) const = default;
};

// The axis may have any non-zero length, since s divides it out: {0, 2, 0} with 90 degrees gives s
// = 0.7071 / 2, hence y = w = 0.7071. A zero axis has no direction and yields the identity instead
// of a division by zero.
inline Quat Quat::AxisAngle(Vec3 axis, float degrees) {
  const float len = axis.Length();
  if (len == 0.0f) return {};
  const float half = degrees * 0.5f * 3.14159265358979f / 180.0f;
  const float s = std::sin(half) / len;
  return {axis.x * s, axis.y * s, axis.z * s, std::cos(half)};
}

inline Quat Quat::Euler(Vec3 d) {
  return AxisAngle({0, 1, 0}, d.y) * AxisAngle({1, 0, 0}, d.x) * AxisAngle({0, 0, 1}, d.z);
}

inline Vec3 Quat::EulerAngles() const {
  constexpr float kDeg = 180.0f / 3.14159265358979f;
  const float sinX = 2.0f * (w * x - y * z);
  float ex;
  float ey;
  float ez;
  // Near the pole the atan2 arguments of the general case shrink towards zero, so y and z can't be
  // told apart; within about 0.8 degrees of it x snaps to 90. The test also keeps a sinX that
  // rounding pushed past 1 away from asin.
  if (std::fabs(sinX) >= 0.9999f) {  // looking straight up or down: fold z into y
    ex = std::copysign(90.0f, sinX);
    ey = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z)) * kDeg;
    ez = 0.0f;
  } else {
    ex = std::asin(sinX) * kDeg;
    ey = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y)) * kDeg;
    ez = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z)) * kDeg;
  }
  // asin and atan2 give no less than -180 degrees, so one added turn is enough: -90 becomes 270.
  auto wrap = [](float a) { return a < 0.0f ? a + 360.0f : a; };
  return {wrap(ex), wrap(ey), wrap(ez)};
}

// An axis-aligned rectangle: `x`, `y` is the lower-left corner (UI space is y-up).
struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  constexpr Vec2 Min() const { return {x, y}; }
  constexpr Vec2 Max() const { return {x + width, y + height}; }
  constexpr Vec2 Size() const { return {width, height}; }
  constexpr Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  // The left and lower edges belong to the rectangle, the right and upper ones do not, so two
  // neighbours do not both claim a point on their shared edge.
  constexpr bool Contains(Vec2 p) const {
    return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height;
  }
  constexpr bool operator==(const Rect&) const = default;
};

}  // namespace engine
