// Headless frame cost of a screen: 500 UI elements (images, rich texts, buttons, toggles,
// a slider and a scroll list) and 200 behaviours, drawn through the null renderer with the
// real ray casts and event path, plus the heap allocations a warm frame makes (goal: none).
#include <benchmark/benchmark.h>

#include "support/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "engine/app/App.h"
#include "engine/platform/NullWindowBackend.h"
#include "engine/render/SceneDrawer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/Screen.h"
#include "engine/services/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiSystem.h"

namespace {

using namespace engine;

// A per-frame behaviour of the kind screens have: a bar that fills and a counter label
// that changes once a second.
class Ticker : public Behaviour {
 public:
  // Both pointers are optional and point at components on the ticker's own cell and its label
  // child.
  Image* bar = nullptr;
  Text* label = nullptr;

 protected:
  void Update() override {
    m_t += Time::DeltaTime();
    // Only the fraction is kept, so the bar refills each second: 2.25 s gives a fill of 0.25.
    if (bar) bar->SetFillAmount(m_t - static_cast<float>(static_cast<int>(m_t)));
    const int second = static_cast<int>(m_t);
    // The label is touched only when the whole second changes, so most frames leave its text mesh
    // alone. m_shown starts at -1, which makes the first update set a colour at second 0.
    if (label && second != m_shown) {
      m_shown = second;
      label->SetColor(second % 2 ? Color{1, 1, 1, 1} : Color{1, 1, 0, 1});
    }
  }

 private:
  float m_t = 0.f;
  int m_shown = -1;
};

// Anchors and pivot all sit at 0,0, so position and size are used as given and do not depend on
// the parent's size.
GameObject* Element(GameObject* parent, const std::string& name, float x, float y, float w,
                    float h) {
  GameObject* go = GameObject::CreateUI(name, parent);
  RectTransform* rt = go->GetRectTransform();
  rt->SetAnchorMin({0.f, 0.f});
  rt->SetAnchorMax({0.f, 0.f});
  rt->SetPivot({0.f, 0.f});
  rt->SetAnchoredPosition({x, y});
  rt->SetSizeDelta({w, h});
  return go;
}

// 500 elements and 200 behaviours (50 buttons, 20 toggles, 1 slider, 1 scroll list, 127
// tickers, the event system).
struct Screenful {
  // window and drawer come before app because app holds their addresses; members are destroyed in
  // reverse, so app goes first.
  NullWindowBackend window{1080, 1920};
  SceneDrawer drawer;
  App app{&window, &drawer};

  Screenful() {
    SceneManager::Reset();
    Time::Reset();
    Screen::SetSize({1080.f, 1920.f});
    UiSystem::SetRenderer(&window.Renderer());
    GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    int elements = 0;
    // Starts at 1 for the event system added above.
    int behaviours = 1;
    for (int c = 0; c < 4; ++c) {
      GameObject* canvas = GameObject::CreateUI("Canvas" + std::to_string(c));
      canvas->AddComponent<Canvas>().SetSortingOrder(c * 20);
      canvas->AddComponent<CanvasScaler>();
      if (c == 2) canvas->AddComponent<CanvasGroup>().alpha = 0.8f;
      ++elements;
      // The limit is cumulative and the canvas itself counts: the four canvases stop at 125, 250,
      // 375 and 500 elements.
      for (int i = 0; elements < 125 * (c + 1); ++i) {
        const float x = static_cast<float>((i % 8) * 130);
        // Eight cells to a row: cell 10 lands at x 260, y 120.
        const float y = static_cast<float>((i / 8) * 120 % 1800);
        GameObject* cell = Element(canvas, "Cell" + std::to_string(i), x, y, 120, 110);
        auto& image = cell->AddComponent<Image>();
        ++elements;
        // The cell above has already been counted, so the limit is tested again before a label is
        // added.
        if (i % 3 == 0 && elements < 125 * (c + 1)) {
          GameObject* t = Element(cell, "Label", 0, 0, 120, 40);
          auto& text = t->AddComponent<Text>();
          // The colour tag and the Chinese character make the text go through markup and a
          // non-Latin glyph.
          text.SetText("Lv.<color=#ffcc00>" + std::to_string(i) + "</color> 剑");
          text.SetFontSize(24);
          ++elements;
          // The limits 128, 178 and 198 are compared with one running total of behaviours, not
          // with a count for each kind, so the kinds are interleaved until each limit closes its
          // own. Changing one limit therefore shifts the others' numbers too.
          if (behaviours < 128) {
            auto& ticker = cell->AddComponent<Ticker>();
            image.type = Image::Type::Filled;
            ticker.bar = &image;
            ticker.label = &text;
            ++behaviours;
          }
        } else if (i % 3 == 1 && behaviours < 178) {
          // The listener keeps a pointer to this Screenful, which is why the destructor clears the
          // scene before the members go.
          cell->AddComponent<Button>().onClick.AddListener([this] { ++clicks; });
          ++behaviours;
        } else if (i % 3 == 2 && behaviours < 198) {
          cell->AddComponent<Toggle>();
          ++behaviours;
        }
      }
    }
    GameObject* popup = GameObject::CreateUI("Popup");
    popup->AddComponent<Canvas>().SetSortingOrder(100);
    popup->AddComponent<CanvasScaler>();
    GameObject* list = Element(popup, "List", 100, 100, 600, 400);
    list->AddComponent<Image>();
    auto& scroll = list->AddComponent<ScrollRect>();
    // The content is 1000 high in a list of 400, so there is something to scroll; starting at -600
    // it ends at 400, level with the list's far edge.
    GameObject* content = Element(list, "Content", 0, -600, 600, 1000);
    scroll.SetContent(content->GetRectTransform());
    GameObject* slider = Element(popup, "Slider", 100, 600, 600, 40);
    slider->AddComponent<Image>();
    slider->AddComponent<Slider>();
    // The scroll list and the slider bring the 198 behaviours of the loop to 200.
    behaviours += 2;
    elements += 3;
    benchmark::DoNotOptimize(elements + behaviours);
  }
  // The scene goes first, while the renderer is still set; then the static renderer pointer is
  // cleared before window, which owns the renderer, is destroyed.
  ~Screenful() {
    SceneManager::Reset();
    UiSystem::SetRenderer(nullptr);
    Screen::Reset();
    Time::Reset();
  }
  int clicks = 0;
};

// Both benchmarks share this body, so their difference is the cost of one pointer move a frame.
void Measure(benchmark::State& state, bool movePointer) {
  Screenful screen;
  float x = 10.f;
  auto frame = [&] {
    if (movePointer) {
      // The pointer sweeps right in steps of 7 from 10 to 1004, the first value above 1000, then
      // starts again at 10.
      x = x > 1000.f ? 10.f : x + 7.f;
      screen.window.Push(InputEvent::Pointer(InputEvent::Type::PointerMove, x, 900.f));
    }
    screen.app.Step();
  };
  // Warming uses the same lambda as the measured loop, so the pointer path has grown its lists
  // too.
  for (int i = 0; i < 120; ++i) frame();  // warm: texts laid out, lists grown
  const auto before = vornel::bench::AllocationCount();
  std::int64_t frames = 0;
  for (auto _ : state) {
    frame();
    ++frames;
  }
  const auto made = vornel::bench::AllocationCount() - before;
  state.counters["allocs/frame"] = frames ? static_cast<double>(made) / frames : 0.0;
  // The size of the last frame's draw list, not a sum over the run.
  state.counters["drawn"] = static_cast<double>(screen.window.Renderer().LastFrame().size());
}

void BM_UiFrame_Idle(benchmark::State& state) {
  Measure(state, false);
}
void BM_UiFrame_PointerMoving(benchmark::State& state) {
  Measure(state, true);
}

BENCHMARK(BM_UiFrame_Idle)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UiFrame_PointerMoving)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
