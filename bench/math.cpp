// Hot fixed-point routines of the battle: per-frame transform maths, buff timers, trig.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "math/IntMath.h"
#include "math/LogicGameObject.h"
#include "math/VFactor.h"
#include "math/VInt3.h"

namespace {

using vornel::IntMath;
using vornel::VFactor;
using vornel::VInt3;

// Inputs vary per iteration so the optimiser cannot fold the call away.
constexpr std::array<int64_t, 8> kValues = {7, -5000, 123456, -99, 1 << 20, 31, -77777, 2};

void BM_Divide64(benchmark::State& state) {
  size_t i = 0;
  for (auto _ : state) {
    // The masks wrap both indexes over the eight inputs, and the divisor sits three entries ahead:
    // at i = 0 this divides 7000 by -99. No entry may be zero, since each one serves as divisor in
    // turn.
    benchmark::DoNotOptimize(IntMath::Divide(kValues[i & 7] * 1000, kValues[(i + 3) & 7]));
    ++i;
  }
}
BENCHMARK(BM_Divide64);

void BM_Sqrt(benchmark::State& state) {
  int64_t n = 123456789;
  for (auto _ : state) {
    benchmark::DoNotOptimize(IntMath::Sqrt(n));
    n += 7919;
  }
}
BENCHMARK(BM_Sqrt);

void BM_NormalizeTo(benchmark::State& state) {
  int32_t x = 1;
  for (auto _ : state) {
    // x stays within 0 to 7999, so z runs from 4000 down to -3999 and the two are never zero
    // together; the vector always has a length.
    VInt3 v(x, 0, 4000 - x);
    benchmark::DoNotOptimize(v.NormalizeTo(1000));
    x = (x + 37) % 8000;
  }
}
BENCHMARK(BM_NormalizeTo);

void BM_Lerp(benchmark::State& state) {
  const VInt3 a(1000, 0, -2000);
  const VInt3 b(5000, 250, 3000);
  float t = 0.0f;
  for (auto _ : state) {
    benchmark::DoNotOptimize(VInt3::Lerp(a, b, t));
    // Steps of 0.0137 pass 1 on the 73rd, so one call per sweep gets a t of about 1.0001.
    t = t >= 1.0f ? 0.0f : t + 0.0137f;
  }
}
BENCHMARK(BM_Lerp);

// A buff timer: one subtraction and one comparison per logic frame.
void BM_VFactorTimer(benchmark::State& state) {
  VFactor life(5, 1);
  const VFactor step(30, 1000);
  for (auto _ : state) {
    life -= step;
    // Five seconds in steps of 0.03: 166 steps leave 0.02 and the 167th goes below zero, which
    // refills the timer.
    if (!(life > VFactor::zero)) life = VFactor(5, 1);
    benchmark::DoNotOptimize(life);
  }
}
BENCHMARK(BM_VFactorTimer);

void BM_SinCos(benchmark::State& state) {
  int64_t nom = 0;
  VFactor s;
  VFactor c;
  for (auto _ : state) {
    IntMath::sincos(s, c, nom, 10000);
    benchmark::DoNotOptimize(s);
    benchmark::DoNotOptimize(c);
    // The angle is nom / 10000 radians, so wrapping at 62832 keeps it within about one full turn.
    nom = (nom + 311) % 62832;
  }
}
BENCHMARK(BM_SinCos);

void BM_Atan2(benchmark::State& state) {
  int32_t y = -4000;
  for (auto _ : state) {
    benchmark::DoNotOptimize(IntMath::atan2(y, 2500));
    // With x fixed at 2500, the sweep covers roughly -58 to 58 degrees.
    y = y >= 4000 ? -4000 : y + 13;
  }
}
BENCHMARK(BM_Atan2);

class BenchClock : public vornel::ILogicClock {
 public:
  int frame = 1;
  float t = 0.5f;
  int LogicFrameCount() const override { return frame; }
  float RenderUpdateInterpolation() const override { return t; }
};

// One role's rendered-frame update while it moves and turns every logic frame.
void BM_LogicTransformUpdate(benchmark::State& state) {
  engine::SceneManager::Reset();
  BenchClock clock;
  engine::GameObject* object = engine::GameObject::Create("role");
  vornel::LogicTransform& lt = object->AddComponent<vornel::LogicGameObject>(&clock).transform();
  int32_t x = 0;
  for (auto _ : state) {
    // The frame number moves before the setters run, so each iteration's position and direction
    // belong to a new logic frame.
    ++clock.frame;
    x += 120;
    lt.position(VInt3(x, 0, 0));
    lt.forward(VInt3(1000, 0, x & 1023));
    lt.Update();
  }
  // The component holds the clock's address, so the scene is reset while the clock is still in
  // scope.
  engine::SceneManager::Reset();
}
BENCHMARK(BM_LogicTransformUpdate);

}  // namespace

BENCHMARK_MAIN();
