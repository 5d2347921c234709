/*
 * Simulates a particle emitter in the y-z plane and draws its particles as quads. Update passes
 * the frame time to Simulate, which first ages, moves and removes existing particles, then adds
 * new ones through Emit. The emitter clock, the burst index and the fractional carry belong
 * together, and Play resets them as one. Draw only reads the particles, whose positions are in
 * world or emitter space depending on worldSpace. Removal reorders the list, so nothing may rely
 * on particle order.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/services/Time.h"
#include "engine/ui/UiFields.h"

namespace engine {

namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.f;

// The final | 1 keeps the seed from being zero, which Random01 reads as "not seeded yet". The
// counter starts from a constant, so seeds come in the same order in every run.
std::uint32_t NextSeed() {
  static std::uint32_t counter = 0x9e3779b9u;
  counter = counter * 1664525u + 1013904223u;
  return counter | 1u;
}

Color LerpColor(const Color& a, const Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}

// A single number means a fixed value: 2 becomes [2, 2]. A missing field leaves the range as it
// was.
void ReadRange(const nlohmann::ordered_json& fields, std::string_view name, Vec2& out,
               const FieldContext& context) {
  auto it = fields.find(name);
  if (it == fields.end()) return;
  if (it->is_number()) {
    out = {it->get<float>(), it->get<float>()};
    return;
  }
  ReadVec2Field(fields, name, out, context);
}

}  // namespace

// Xorshift generator, seeded on first use; a nonzero state never turns into zero. The upper 24
// bits divided by 2^24 fit a float exactly, so the result can be 0 but never reaches 1.
float ParticleSystem::Random01() {
  if (m_seed == 0) m_seed = NextSeed();
  m_seed ^= m_seed << 13;
  m_seed ^= m_seed >> 17;
  m_seed ^= m_seed << 5;
  return static_cast<float>(m_seed >> 8) / 16777216.f;
}

// Restarts the effect from time zero. The random state is kept, so a replay does not repeat the
// same particles.
void ParticleSystem::Play() {
  m_particles.clear();
  m_time = 0.f;
  m_emitCarry = 0.f;
  m_nextBurst = 0;
  m_emitting = true;
}

void ParticleSystem::Stop() {
  // Only emission ends; Simulate still ages and moves the living particles until they run out.
  m_emitting = false;
}

void ParticleSystem::Clear() {
  // Rewinding the clock and bursts as well lets a finished one-shot effect fire again when it is
  // reused.
  Play();
}

void ParticleSystem::OnEnable() {
  if (playOnAwake) Play();
}

void ParticleSystem::Update() {
  Simulate(engine::Time::DeltaTime());
}

// Once maxParticles is reached the rest of the count is dropped, not kept for later.
void ParticleSystem::Emit(int count) {
  const Transform& t = GetTransform();
  for (int i = 0; i < count && static_cast<int>(m_particles.size()) < maxParticles; ++i) {
    Particle p;
    Vec3 local;
    float outward = angle * kDegToRad;
    if (shape == Shape::Circle) {
      const float a = Random01() * 360.f * kDegToRad;
      // The square root spreads points evenly over the disc: a quarter of the draws fall within
      // half the radius, which holds a quarter of the area.
      const float r = radius * std::sqrt(Random01());
      local = {0.f, std::sin(a) * r, std::cos(a) * r};
      outward = a;
    } else if (shape == Shape::Line) {
      local = {0.f, (Random01() * 2.f - 1.f) * radius, 0.f};
    }
    // Spread is the full cone width, so 30 gives -15 to +15 degrees around the direction.
    const float jitter = (Random01() - 0.5f) * spread * kDegToRad;
    const float dir = (radial && shape == Shape::Circle ? outward : angle * kDegToRad) + jitter;
    const float v = speed.x + (speed.y - speed.x) * Random01();
    Vec3 velocity{0.f, std::sin(dir) * v, std::cos(dir) * v};
    if (worldSpace) {
      p.position = t.TransformPoint(local);
      // Transforming both ends and subtracting gives the velocity the emitter's rotation and scale
      // without its position.
      velocity = t.TransformPoint(local + velocity) - p.position;
    } else {
      p.position = local;
    }
    p.velocity = velocity;
    // The lower bound keeps the division by life in Draw valid.
    p.life = std::max(0.01f, lifetime.x + (lifetime.y - lifetime.x) * Random01());
    p.spin = spinRange.x + (spinRange.y - spinRange.x) * Random01();
    p.rotation = randomRotation ? Random01() * 360.f
                                : rotation.x + (rotation.y - rotation.x) * Random01();
    // A sizeJitter of 0.2 gives factors from 0.8 up to 1.2.
    p.sizeFactor = 1.f + (Random01() * 2.f - 1.f) * sizeJitter;
    m_particles.push_back(p);
  }
}

// New particles are added after the movement step, so they stay at age 0 and at their spawn point
// until the next call.
void ParticleSystem::Simulate(float seconds) {
  if (seconds <= 0.f) return;
  // Age and move what lives; a dead particle's slot goes to the last one.
  const float slow = std::max(0.f, 1.f - drag * seconds);
  for (std::size_t i = 0; i < m_particles.size();) {
    Particle& p = m_particles[i];
    p.age += seconds;
    if (p.age >= p.life) {
      p = m_particles.back();
      m_particles.pop_back();
      // The index stays put because this slot now holds a particle that has not been stepped yet.
      continue;
    }
    // The mean of the old and new velocity: exact under constant gravity.
    Vec3 next = p.velocity;
    next.y -= gravity * seconds;
    next = next * slow;
    // From rest with gravity 10, no drag and 0.1 s, the new velocity is -1 and the move -0.05,
    // which equals half g t squared.
    p.position = p.position + (p.velocity + next) * (0.5f * seconds);
    p.velocity = next;
    p.rotation += p.spin * seconds;
    ++i;
  }
  if (!m_emitting) return;
  m_time += seconds;
  // Relies on the bursts being sorted by time. The loop lets one long frame fire several that have
  // come due.
  while (m_nextBurst < bursts.size() && bursts[m_nextBurst].time <= m_time) {
    Emit(bursts[m_nextBurst].count);
    ++m_nextBurst;
  }
  // Carries the fraction between frames: rate 10 at 0.016 s adds 0.16 a call, so the seventh
  // reaches 1.12, emits one and keeps 0.12. Without it, low rates would never emit.
  m_emitCarry += rate * seconds;
  const int steady = static_cast<int>(m_emitCarry);
  m_emitCarry -= static_cast<float>(steady);
  Emit(steady);
  if (m_time >= duration) {
    if (loop) {
      // Keeps the overshoot so loops hold their rhythm: 2.1 s with a duration of 2 goes on from
      // 0.1. Resetting the burst index makes the bursts fire again.
      m_time = std::fmod(m_time, std::max(duration, 0.001f));
      m_nextBurst = 0;
    } else {
      m_emitting = false;
    }
  }
}

Vec3 ParticleSystem::WorldPosition(const Particle& p) const {
  // Local particles are transformed at the time of the call and so follow the emitter; world ones
  // stay where they were released.
  return worldSpace ? p.position : GetTransform().TransformPoint(p.position);
}

void ParticleSystem::Draw(IRenderer& renderer, const Camera& camera, float height) {
  if (m_particles.empty()) return;
  const Sprite* sprite = m_sprite.Resolve(renderer);
  const float ppu = camera.PixelsPerUnit();
  const Vec3 lossy = GetTransform().LossyScale();
  // Only the size of the vertical scale counts, so a mirrored emitter does not turn its particles
  // negative and lose them to the size check.
  const float scale = std::fabs(lossy.y);
  for (const Particle& p : m_particles) {
    // Life fraction from 0 to just under 1, as Simulate removes a particle once its age reaches
    // its life.
    const float u = p.age / p.life;
    const float s = (size.x + (size.y - size.x) * u) * p.sizeFactor * scale * ppu;
    if (s <= 0.f) continue;
    const Vec3 world = WorldPosition(p);
    const Vec3 screen = camera.WorldToScreenPoint(world);
    float halfW = s * 0.5f;
    const float halfH = s * 0.5f;
    float rot = p.rotation * kDegToRad;
    // Stretched particles point along their on-screen motion in place of their own rotation. The
    // point ahead is one second of travel away, so 40 pixels per second with stretch 0.1 makes the
    // quad 4 pixels longer.
    if (stretch > 0.f) {
      const Vec3 ahead =
          worldSpace ? world + p.velocity : GetTransform().TransformPoint(p.position + p.velocity);
      const Vec3 screenAhead = camera.WorldToScreenPoint(ahead);
      const float dx = screenAhead.x - screen.x;
      const float dy = screenAhead.y - screen.y;
      rot = std::atan2(dy, dx);
      halfW += std::sqrt(dx * dx + dy * dy) * stretch * 0.5f;
    }
    const float c = std::cos(rot), sn = std::sin(rot);
    // Listed in the corner order QuadDraw expects, still with y up.
    const float local[4][2] = {{-halfW, halfH}, {halfW, halfH}, {halfW, -halfH}, {-halfW, -halfH}};
    QuadDraw draw;
    draw.sprite = sprite;
    draw.color = LerpColor(color, colorEnd, u);
    draw.source = this;
    for (int i = 0; i < 4; ++i) {
      const float x = local[i][0] * c - local[i][1] * sn;
      const float y = local[i][0] * sn + local[i][1] * c;
      draw.corners[2 * i] = screen.x + x;
      // Flips from the camera's y-up space to window pixels with y down: 100 at height 1920
      // becomes 1820. The height must be the one the camera maps with.
      draw.corners[2 * i + 1] = height - (screen.y + y);
    }
    renderer.DrawQuad(draw);
  }
}

void ParticleSystem::Deserialize(const nlohmann::ordered_json& fields,
                                 const FieldContext& context) {
  std::string sprite;
  if (ReadField(fields, "sprite", sprite, context)) SetSpritePath(std::move(sprite));
  ReadField(fields, "duration", duration, context);
  ReadField(fields, "loop", loop, context);
  ReadField(fields, "playOnAwake", playOnAwake, context);
  ReadField(fields, "rate", rate, context);
  ReadField(fields, "maxParticles", maxParticles, context);
  ReadField(fields, "radius", radius, context);
  ReadRange(fields, "lifetime", lifetime, context);
  ReadRange(fields, "speed", speed, context);
  ReadField(fields, "angle", angle, context);
  ReadField(fields, "spread", spread, context);
  ReadField(fields, "gravity", gravity, context);
  ReadField(fields, "drag", drag, context);
  ReadRange(fields, "spin", spinRange, context);
  ReadField(fields, "randomRotation", randomRotation, context);
  ReadRange(fields, "rotation", rotation, context);
  ReadField(fields, "radial", radial, context);
  ReadField(fields, "worldSpace", worldSpace, context);
  ReadRange(fields, "size", size, context);
  ReadField(fields, "sizeJitter", sizeJitter, context);
  ReadColorField(fields, "color", color, context);
  ReadColorField(fields, "colorEnd", colorEnd, context);
  ReadField(fields, "stretch", stretch, context);
  ReadField(fields, "sortingOrder", sortingOrder, context);
  std::string shapeName;
  if (ReadField(fields, "shape", shapeName, context)) {
    if (shapeName == "point") {
      shape = Shape::Point;
    } else if (shapeName == "circle") {
      shape = Shape::Circle;
    } else if (shapeName == "line") {
      shape = Shape::Line;
    } else {
      ThrowFieldError("shape", "expected point, circle or line, got \"" + shapeName + "\"",
                      context);
    }
  }
  if (auto it = fields.find("bursts"); it != fields.end()) {
    // A given list replaces the earlier bursts instead of adding to them.
    bursts.clear();
    bool ok = it->is_array();
    for (std::size_t i = 0; ok && i < it->size(); ++i) {
      const auto& b = (*it)[i];
      // Counts must be whole numbers: [0.5, 10] is accepted, [0.5, 2.5] is an error.
      ok = b.is_array() && b.size() == 2 && b[0].is_number() && b[1].is_number_integer();
      if (ok) bursts.push_back({b[0].get<float>(), b[1].get<int>()});
    }
    if (!ok) ThrowFieldError("bursts", "expected [[time, count], ...]", context);
    // Simulate walks the bursts with a single index, so a later one placed first would hold back
    // those behind it.
    std::sort(bursts.begin(), bursts.end(),
              [](const Burst& a, const Burst& b) { return a.time < b.time; });
  }
  // These checks come after all reads, so they see the final values, including a lifetime given as
  // a single number.
  if (duration <= 0.f) ThrowFieldError("duration", "expected seconds above 0", context);
  if (maxParticles < 1) ThrowFieldError("maxParticles", "expected at least 1", context);
  if (lifetime.x <= 0.f || lifetime.y < lifetime.x) {
    ThrowFieldError("lifetime", "expected [min, max] seconds with 0 < min <= max", context);
  }
}

}  // namespace engine
