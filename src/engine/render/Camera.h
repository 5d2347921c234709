#pragma once

#include "engine/render/Color.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Math.h"

namespace engine {

// The side-view world camera: world z runs across the screen (to the right), y up, and
// world x is depth (larger is farther). `orthographicSize` is half the visible height in
// world units; the camera's position is the world point at the screen centre.
class Camera : public Behaviour {
 public:
  float orthographicSize = 5.f;
  Color backgroundColor{0.f, 0.f, 0.f, 1.f};
  int depth = 0;

  // The main camera: the enabled camera tagged "MainCamera", else the first enabled one.
  static Camera* Main();

  // World point -> screen point in UI space (pixels, y up, lower-left origin); z of the
  // result is the depth (world x relative to the camera).
  Vec3 WorldToScreenPoint(const Vec3& world) const;
  // The same mapping taken once, for sending many points through it (a frame's sprites).
  struct Projection {
    Vec3 eye;
    float ppu = 1.f, width = 0.f, height = 0.f;
    Vec3 Apply(const Vec3& world) const {
      return Vec3{width * 0.5f + (world.z - eye.z) * ppu, height * 0.5f + (world.y - eye.y) * ppu,
                  world.x - eye.x};
    }
  };
  Projection ProjectionNow() const;
  // Screen point (UI space) at world depth `point.z` -> world point.
  Vec3 ScreenToWorldPoint(const Vec3& point) const;
  // Screen pixels per world unit for the current screen.
  float PixelsPerUnit() const;

  void Deserialize(const nlohmann::ordered_json& fields, const FieldContext& context) override;
 private:
  static Camera* FindMain();
};

}  // namespace engine
