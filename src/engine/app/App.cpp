/*
 * Drives the game loop: Run and RunFrames repeat Step, Step runs one Frame and catches what it
 * throws, and Frame takes time, input, updates and drawing through the engine's static services in
 * a fixed order. Two flags end the loop: m_quit, set by the window or on request, and m_failed,
 * set by Report when an exception escapes. Once failed, an App runs no more frames. Frame names
 * the phase to Lifecycle between stages so that Report can say where a fault arose.
 */
#include "engine/app/App.h"

#include <chrono>
#include <cmath>
#include <exception>
#include <optional>
#include <thread>

#include "engine/Log.h"
#include "engine/app/IFrameDrawer.h"
#include "engine/platform/IWindowBackend.h"
#include "engine/render/IRenderer.h"
#include "engine/routines/RoutineScheduler.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Lifecycle.h"
#include "engine/services/Prefs.h"
#include "engine/services/Screen.h"
#include "engine/services/Time.h"
#include "engine/tween/Tweens.h"

namespace engine {

namespace {
App* g_current = nullptr;
}

App::App(IWindowBackend* window, IFrameDrawer* drawer) : m_window(window), m_drawer(drawer) {
  m_events.reserve(64);
  m_injected.reserve(16);
  g_current = this;
}

App::~App() {
  // An older App destroyed after a newer one was created must not clear the newer one's entry.
  if (g_current == this) g_current = nullptr;
}

App* App::Current() {
  return g_current;
}

void App::SetFixedFrameTime(float seconds) {
  // The isfinite test is needed because NaN <= 0 is false, so NaN would pass the second test
  // alone.
  if (!std::isfinite(seconds) || seconds <= 0.0f) {
    Log::Error("frame time {} refused: it must be a positive number of seconds", seconds);
    return;
  }
  m_fixedFrameTime = seconds;
}

void App::SetMaxFrameTime(float seconds) {
  if (std::isfinite(seconds) && seconds > 0.0f) m_maxFrameTime = seconds;
}

void App::Frame(float seconds) {
  Time::BeginFrame(seconds);
  Lifecycle::BeginFrame();

  m_events.clear();
  if (m_window != nullptr) {
    // A quit does not cut this frame short; the rest still runs and Step returns false afterwards.
    if (!m_window->PollEvents(m_events)) m_quit = true;
    IRenderer& renderer = m_window->Renderer();
    // The size is set before ToGameArea, which relies on Screen for the area.
    Screen::SetWindowSize(
        {static_cast<float>(renderer.OutputWidth()), static_cast<float>(renderer.OutputHeight())});
    ToGameArea(m_events);
  }
  m_events.insert(m_events.end(), m_injected.begin(), m_injected.end());
  m_injected.clear();
  // Runs after the injected events have joined, so an injected F11 switches fullscreen as well.
  WindowKeys();

  Lifecycle::RunStarts();
  Lifecycle::RunUpdates();
  Lifecycle::SetCurrent(nullptr, "routine");
  RoutineScheduler::Advance(Time::FrameCount());
  Lifecycle::SetCurrent(nullptr, "tween");
  Tweens::Advance(Time::DeltaTime(), Time::UnscaledDeltaTime());
  Lifecycle::RunLateUpdates();
  Lifecycle::SetCurrent(nullptr, "end of frame");
  Lifecycle::EndFrame();

  if (m_window != nullptr && m_drawer != nullptr) {
    Lifecycle::SetCurrent(nullptr, "draw");
    IRenderer& renderer = m_window->Renderer();
    renderer.SetViewport(
        Screen::IsPillarboxed() ? std::optional<PixelRect>(Screen::Area()) : std::nullopt,
        m_backdrop);
    m_drawer->DrawFrame(renderer);
    Lifecycle::SetCurrent(nullptr, "");
  }
}

void App::ToGameArea(std::vector<InputEvent>& events) {
  if (!Screen::IsPillarboxed()) return;
  // A press beside the game area touches nothing; moves and releases still count, so a drag
  // that leaves the area ends.
  std::erase_if(events, [](const InputEvent& e) {
    // Presses are tested in window pixels, so this must come before the conversion below.
    return e.type == InputEvent::Type::PointerDown && !Screen::InArea({e.x, e.y});
  });
  for (InputEvent& e : events) {
    switch (e.type) {
      case InputEvent::Type::PointerDown:
      case InputEvent::Type::PointerMove:
      case InputEvent::Type::PointerUp:
      case InputEvent::Type::Wheel: {
        const Vec2 p = Screen::FromWindow({e.x, e.y});
        e.x = p.x;
        e.y = p.y;
        break;
      }
      default:
        break;
    }
  }
}

void App::WindowKeys() {
  if (m_window == nullptr) return;
  // F11 and Alt+Enter belong to the window: they switch fullscreen and go no further.
  std::erase_if(m_events, [this](const InputEvent& e) {
    const bool toggle = e.key == Key::F11 || (e.key == Key::Return && e.alt);
    // Press and release are both removed, but only the press toggles, or one tap would switch
    // twice. Return without Alt stays for the game.
    if (!toggle || (e.type != InputEvent::Type::KeyDown && e.type != InputEvent::Type::KeyUp))
      return false;
    if (e.type == InputEvent::Type::KeyDown) m_window->SetFullscreen(!m_window->IsFullscreen());
    return true;
  });
}

void App::Report(const char* what) {
  std::string message = "frame " + std::to_string(Time::FrameCount());
  if (GameObject* object = Lifecycle::CurrentObject()) {
    message += ", object \"" + object->Name() + "\"";
  }
  const char* phase = Lifecycle::CurrentPhase();
  if (phase != nullptr && *phase != '\0') message += std::string(" (") + phase + ")";
  message += ": ";
  message += what;
  m_failure = message;
  m_failed = true;
  Log::Error("{}", message);
}

bool App::Step() {
  return Step(m_fixedFrameTime);
}

bool App::Step(float seconds) {
  if (m_failed) return false;
  try {
    Frame(seconds);
  } catch (const std::exception& e) {
    Report(e.what());
  } catch (...) {
    Report("unknown exception");
  }
  if (m_failed) {
    // Leave the frame state consistent for a shutdown.
    Lifecycle::AbortFrame();
    return false;
  }
  return !m_quit;
}

int App::RunFrames(std::int64_t frames) {
  for (std::int64_t i = 0; i < frames; ++i) {
    // A quit also stops the loop early, yet the result is still 0; only a failure gives 1.
    if (!Step()) break;
  }
  return m_failed ? 1 : 0;
}

int App::Run() {
  using clock = std::chrono::steady_clock;
  auto last = clock::now();
  bool first = true;
  while (!m_quit && !m_failed) {
    float seconds = m_fixedFrameTime;
    if (m_window != nullptr) {
      const auto now = clock::now();
      // The first frame has no earlier one to measure from, so it takes the fixed time.
      seconds = first ? m_fixedFrameTime : std::chrono::duration<float>(now - last).count();
      if (seconds > m_maxFrameTime) seconds = m_maxFrameTime;
      // Takes the real time, so what the cap cuts off is dropped rather than made up later: by
      // default a 2 s stall counts as 1/3 s.
      last = now;
      first = false;
    }
    Step(seconds);
    if (m_window != nullptr && !m_quit && !m_failed) {
      // Without vsync, do not spin faster than the fixed rate.
      const auto spent = clock::now() - last;
      const auto target = std::chrono::duration<float>(m_fixedFrameTime);
      // spent counts from the start of the frame: with a target of 16.7 ms and 5 ms of work, this
      // sleeps for about 11.7 ms.
      if (spent < target) std::this_thread::sleep_for(target - spent);
    }
  }
  if (m_failed) return 1;
  if (Prefs::Dirty()) Prefs::Save();
  return 0;
}

}  // namespace engine
