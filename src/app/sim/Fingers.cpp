/*
 * Turns the simulated player's touches into engine pointer events and records each one. Down and
 * Up build a Touch and go through Replay, so live and recorded touches take the same path.
 */
#include "app/sim/Fingers.h"

#include "engine/app/App.h"
#include "engine/platform/InputEvent.h"
#include "engine/services/Screen.h"

namespace vornel {

void Fingers::Down(engine::Vec2 uiPoint, std::int64_t frame) {
  m_x = uiPoint.x;
  // Flips the axis: on a screen 1000 high, UI y 300 becomes 700.
  m_y = static_cast<float>(engine::Screen::Height()) - uiPoint.y;
  Replay(Touch{frame, true, m_x, m_y, -1.0});
}

void Fingers::Up(std::int64_t frame) { Replay(Touch{frame, false, m_x, m_y, -1.0}); }

void Fingers::Replay(const Touch& touch, float scale, double frameTime) {
  using Type = engine::InputEvent::Type;
  engine::InputEvent e = engine::InputEvent::Pointer(
      touch.down ? Type::PointerDown : Type::PointerUp, touch.x * scale, touch.y * scale);
  if (touch.age >= 0.0) e.time = frameTime - touch.age;
  m_app.Inject(e);
  m_down = touch.down;
  // Position and log keep the unscaled pixels.
  m_x = touch.x;
  m_y = touch.y;
  m_touches.push_back(touch);
}

}  // namespace vornel
