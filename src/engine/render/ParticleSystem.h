#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Color.h"
#include "engine/render/IParticleSystem.h"
#include "engine/render/IRenderer.h"
#include "engine/render/SpriteRef.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Math.h"

namespace engine {

class Camera;

// A particle emitter in the world, drawn with the world's sprites. Particles leave from the
// object's position (a point, or anywhere in a circle or along a line), fly in the image
// plane (z forward, y up) at an angle with a spread, fall with gravity, slow with drag, and
// change size and colour over their life. Emission is a steady rate plus bursts at set times
// over `duration` seconds, repeating when `loop`. In local space the particles move with
// the object (auras); in world space they stay where they were emitted (sparks, debris).
// Its own small random source keeps the battle's shared one untouched.
class ParticleSystem : public Behaviour, public IParticleSystem {
 public:
  enum class Shape { Point = 0, Circle = 1, Line = 2 };
  struct Burst {
    float time = 0.f;
    int count = 0;
  };
  struct Particle {
    Vec3 position;  // local or world, by `worldSpace`
    Vec3 velocity;
    float age = 0.f;
    float life = 1.f;
    float rotation = 0.f;  // degrees
    float spin = 0.f;
    float sizeFactor = 1.f;
  };

  // Emission.
  float duration = 1.f;
  bool loop = false;
  bool playOnAwake = true;
  float rate = 0.f;  // particles per second
  std::vector<Burst> bursts;
  int maxParticles = 200;
  Shape shape = Shape::Point;
  float radius = 0.f;  // circle radius / half the line's length (along y)
  // Motion.
  Vec2 lifetime{0.5f, 0.5f};  // seconds, min..max
  Vec2 speed{1.f, 1.f};       // units per second, min..max
  float angle = 90.f;         // direction in degrees, counter-clockwise from forward (+z)
  float spread = 360.f;       // full width of the cone of directions, degrees
  float gravity = 0.f;        // units per second squared, downwards
  float drag = 0.f;           // fraction of speed lost per second
  Vec2 spinRange{0.f, 0.f};   // degrees per second
  bool randomRotation = true; // each particle starts turned at random, else within `rotation`
  Vec2 rotation{0.f, 0.f};    // degrees
  bool radial = false;        // from a circle: fly outwards from its centre (inwards if slow < 0)
  bool worldSpace = false;
  // Looks.
  Vec2 size{0.1f, 0.1f};  // world units at birth and at death
  float sizeJitter = 0.f; // 0..1: each particle's size varies by up to this fraction
  Color color = Color::White();
  Color colorEnd{1.f, 1.f, 1.f, 0.f};
  float stretch = 0.f;  // streaks: extra length along the motion, seconds of travel
  int sortingOrder = 0;
  float pixelsPerUnit = 100.f;  // unused for sizing; kept for sprites shared with renderers

  void SetSpritePath(std::string path) { m_sprite.SetPath(std::move(path)); }
  const std::string& SpritePath() const { return m_sprite.Path(); }

  // Starts over: no particles, emission from time 0.
  void Play();
  // Emits no more; living particles finish their lives.
  void Stop();
  // Removes every particle and starts emitting again (a pooled effect starts fresh).
  void Clear() override;
  bool IsEmitting() const { return m_emitting; }
  // Emitting, or particles still alive.
  bool IsAlive() const { return m_emitting || !m_particles.empty(); }
  const std::vector<Particle>& Particles() const { return m_particles; }
  // Seconds since the emission started.
  float Time() const { return m_time; }

  // Advances by `seconds` now (Update uses the frame time).
  void Simulate(float seconds);
  // World position of a particle.
  Vec3 WorldPosition(const Particle& p) const;
  // Draws every living particle through `camera` (window height `height` flips y).
  void Draw(IRenderer& renderer, const Camera& camera, float height);

  void Deserialize(const nlohmann::ordered_json& fields, const FieldContext& context) override;

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  float Random01();
  void Emit(int count);

  SpriteRef m_sprite;
  std::vector<Particle> m_particles;
  float m_time = 0.f;
  float m_emitCarry = 0.f;
  std::size_t m_nextBurst = 0;
  bool m_emitting = false;
  std::uint32_t m_seed = 0;
};

}  // namespace engine
