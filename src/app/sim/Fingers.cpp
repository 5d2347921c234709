#include "app/sim/Fingers.h"

#include "engine/app/App.h"
#include "engine/platform/InputEvent.h"
#include "engine/services/Screen.h"

namespace vornel {

void Fingers::Down(engine::Vec2 uiPoint, std::int64_t frame) {
  m_x = uiPoint.x;
  m_y = static_cast<float>(engine::Screen::Height()) - uiPoint.y;
  Replay(Touch{frame, true, m_x, m_y});
}

void Fingers::Up(std::int64_t frame) { Replay(Touch{frame, false, m_x, m_y}); }

void Fingers::Replay(const Touch& touch) {
  using Type = engine::InputEvent::Type;
  m_app.Inject(engine::InputEvent::Pointer(touch.down ? Type::PointerDown : Type::PointerUp,
                                           touch.x, touch.y));
  m_down = touch.down;
  m_x = touch.x;
  m_y = touch.y;
  m_touches.push_back(touch);
}

}  // namespace vornel
