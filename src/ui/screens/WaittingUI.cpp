/*
 * Counts a lifetime down by frame time once Setup has armed it, then runs the stored action a
 * single time and closes.
 */
#include "ui/screens/WaittingUI.h"

#include "engine/services/Time.h"

namespace vornel {

void WaittingUI::Setup(float lifeTime, std::function<void()> timeoutAction) {
  m_left = lifeTime;
  m_timeout = std::move(timeoutAction);
  m_armed = true;
}

void WaittingUI::Update() {
  if (!m_armed) return;
  m_left -= engine::Time::DeltaTime();
  if (m_left > 0.0f) return;
  m_armed = false;
  const auto run = std::move(m_timeout);
  m_timeout = nullptr;
  if (run) run();
  Close();
}

}  // namespace vornel
