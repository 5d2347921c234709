// Headless frame cost of a screen-sized scene: 500 UI objects, 200 behaviours (updating
// transforms, running routines, some animators and a rolling set of tweens), and the heap
// allocations a warm frame makes. The goal for allocations is zero.
#include <benchmark/benchmark.h>

#include "support/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/anim/Animator.h"
#include "engine/app/App.h"
#include "engine/routines/Routine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/Time.h"
#include "engine/tween/Tweens.h"

namespace {

using engine::GameObject;

// The animators are poked every 30 frames, 0.5 s at the fixed 60 frames a second, which is longer
// than the 0.3 s Hit state.
const char* kBlink = R"({
  "parameters": [{"name": "Hit", "type": "trigger"}, {"name": "Speed", "type": "float", "default": 1}],
  "states": [{"name": "Idle", "length": 1, "loop": true, "speedParameter": "Speed"},
             {"name": "Hit", "length": 0.3}],
  "transitions": [{"from": "Idle", "to": "Hit", "conditions": [{"parameter": "Hit"}]},
                  {"from": "Hit", "to": "Idle", "exitTime": 1}]
})";

// Bobs its element and pokes an animator now and then.
class Bobber : public engine::Behaviour {
 public:
  engine::Animator* animator = nullptr;
  int phase = 0;

 protected:
  // phase shifts both the motion and the poke, so the work of 200 objects does not fall on one
  // frame: with phase 8 the trigger is set on frames 22, 52, 82.
  void Update() override {
    auto* rt = GetGameObject().GetRectTransform();
    const float t = static_cast<float>(engine::Time::ElapsedTime()) + static_cast<float>(phase);
    // The time part grows each frame, so the position set is a new one each time and no frame can
    // reuse the last layout.
    rt->SetAnchoredPosition({static_cast<float>(phase % 40) * 10.0f, t});
    if (animator != nullptr && (engine::Time::FrameCount() + phase) % 30 == 0) {
      animator->SetTrigger("Hit");
    }
  }
  // Runs after the Update pass, so the rect is asked for once the element has moved; only the cost
  // matters, not the result.
  void LateUpdate() override { (void)GetGameObject().GetRectTransform()->ScreenRect(); }
};

// Endless by design: each co_await hands control back, and the routine is hosted by a behaviour on
// the same object as target, which is held as a raw pointer.
engine::Routine Pulse(GameObject* target) {
  for (;;) {
    target->GetTransform().SetLocalScale({1.1f, 1.1f, 1});
    co_await engine::NextFrame();
    target->GetTransform().SetLocalScale({1, 1, 1});
    co_await engine::Seconds(0.05f);
  }
}

struct World {
  engine::App app;
  // The engine state is static and outlives a World, so it is reset before anything is built.
  World() {
    engine::SceneManager::Reset();
    engine::Tweens::Reset();
    engine::Time::Reset();
    // A fixed step makes timers and routines advance alike on fast and slow machines.
    app.SetFixedFrameTime(1.0f / 60.0f);
    auto controller =
        engine::AnimatorController::Parse(nlohmann::ordered_json::parse(kBlink), "bench");
    GameObject* canvas = GameObject::CreateUI("Canvas");
    int behaviours = 0;
    for (int panel = 0; panel < 50; ++panel) {
      GameObject* p = GameObject::CreateUI("Panel", canvas);
      for (int item = 0; item < 9; ++item) {
        GameObject* o = GameObject::CreateUI("Item", p);
        // Items 0, 2, 4, 6 and 8 qualify, five a panel, so the first 40 panels take all 200
        // behaviours and the last 10 stay plain.
        if (behaviours < 200 && item % 2 == 0) {
          auto& b = o->AddComponent<Bobber>();
          b.phase = behaviours;
          if (behaviours % 4 == 0) {
            auto& a = o->AddComponent<engine::Animator>();
            a.SetController(controller);
            b.animator = &a;
          }
          if (behaviours % 5 == 0) b.StartRoutine(Pulse(o));
          ++behaviours;
        }
      }
    }
    // 1 canvas + 50 panels + 450 items = 501 objects. A few long tweens keep the tween pass busy.
    for (int i = 0; i < 20; ++i) {
      GameObject* o = canvas->Child(static_cast<std::size_t>(i))->Child(0);
      // At 1/60 s a frame these tweens need 60 million frames to finish, so none drops out while
      // frames are measured.
      engine::Tweens::AnchorPos(*o->GetRectTransform(), {500, 500}, 1e6f);
    }
    app.RunFrames(120);  // warm up: every list at its working size
  }
  // This body runs before the app member is destroyed, so scene and tweens go while the app still
  // exists.
  ~World() {
    engine::SceneManager::Reset();
    engine::Tweens::Reset();
  }
};

void BM_HeadlessFrame(benchmark::State& state) {
  World world;
  std::int64_t frames = 0;
  // Read after World is built and warmed up, so set-up allocations stay out of the result.
  const std::int64_t before = vornel::bench::AllocationCount();
  for (auto _ : state) {
    world.app.Step();
    ++frames;
  }
  const std::int64_t after = vornel::bench::AllocationCount();
  state.counters["allocs_per_frame"] =
      frames > 0 ? static_cast<double>(after - before) / static_cast<double>(frames) : 0.0;
  // This and the next counter are written by hand; change them together with the loops in World.
  state.counters["objects"] = 501;
  state.counters["behaviours"] = 200;
}
BENCHMARK(BM_HeadlessFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
