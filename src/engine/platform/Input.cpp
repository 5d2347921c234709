#include "engine/platform/Input.h"

#include "engine/app/App.h"
#include "engine/platform/Bindings.h"
#include "engine/platform/IWindowBackend.h"
#include "engine/services/Screen.h"
#include "engine/services/Time.h"

namespace engine {

std::span<const InputEvent> Input::Events() {
  if (App* app = App::Current()) return app->Events();
  return s_events;
}

void Input::SetFrameEvents(std::span<const InputEvent> events) {
  s_events.assign(events.begin(), events.end());
  s_syncedFrame = -1;
}

void Input::Push(const InputEvent& event) {
  s_events.push_back(event);
}

void Input::Sync() {
  const auto events = Events();
  const std::int64_t frame = Time::FrameCount();
  if (frame != s_syncedFrame) {
    s_syncedFrame = frame;
    s_syncedCount = 0;
    s_downThisFrame = false;
    s_upThisFrame = false;
  }
  // Events pushed during the frame are taken in too.
  for (std::size_t i = s_syncedCount; i < events.size(); ++i) {
    const InputEvent& e = events[i];
    switch (e.type) {
      case InputEvent::Type::PointerDown:
        s_downThisFrame = true;
        s_held = true;
        break;
      case InputEvent::Type::PointerUp:
        s_upThisFrame = true;
        s_held = false;
        break;
      case InputEvent::Type::PointerMove:
      case InputEvent::Type::Wheel:
        break;
      default:
        continue;
    }
    s_x = e.x;
    s_y = e.y;
  }
  s_syncedCount = events.size();
}

bool Input::PointerDownThisFrame() {
  Sync();
  return s_downThisFrame;
}

bool Input::PointerUpThisFrame() {
  Sync();
  return s_upThisFrame;
}

bool Input::PointerHeld() {
  Sync();
  return s_held;
}

Vec2 Input::PointerPosition() {
  Sync();
  return Vec2{s_x, Screen::Height() - s_y};
}

bool Input::KeyDownThisFrame(Key key) {
  for (const auto& e : Events()) {
    if (e.type == InputEvent::Type::KeyDown && e.key == key) return true;
  }
  return false;
}

IWindowBackend* Input::Window() {
  if (s_window) return s_window;
  if (App* app = App::Current()) return app->Window();
  return nullptr;
}

void Input::StartTextInput(float x, float y, float w, float h) {
  const Vec2 at = Screen::ToWindow({x, y});  // the input method places itself in the window
  if (IWindowBackend* window = Window()) window->StartTextInput(at.x, at.y, w, h);
}

void Input::StopTextInput() {
  if (IWindowBackend* window = Window()) window->StopTextInput();
}

void Input::Rumble(float low, float high, int ms) {
  if (IWindowBackend* window = Window()) window->Rumble(low, high, ms);
}

void Input::Reset() {
  Bindings::Reset();
  s_window = nullptr;
  s_events.clear();
  s_syncedFrame = -1;
  s_syncedCount = 0;
  s_downThisFrame = s_upThisFrame = s_held = false;
  s_x = s_y = 0.f;
}

}  // namespace engine
