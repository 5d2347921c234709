/*
 * Turns each frame's length into scaled and unscaled deltas and adds both to running totals.
 */
#include "engine/services/Time.h"

#include <cmath>

namespace engine {

bool Time::SetTimeScale(float scale) {
  if (!std::isfinite(scale) || scale < 0.0f) return false;
  s_timeScale = scale;
  return true;
}

void Time::BeginFrame(float unscaledDelta) {
  // A NaN let through here would stay in both totals for good.
  if (!std::isfinite(unscaledDelta) || unscaledDelta < 0.0f) unscaledDelta = 0.0f;
  s_unscaledDeltaTime = unscaledDelta;
  // The scale is read only here, so changing it mid-frame affects the next frame.
  s_deltaTime = unscaledDelta * s_timeScale;
  s_unscaledTime += unscaledDelta;
  s_time += s_deltaTime;
  ++s_frameCount;
}

void Time::Reset() {
  s_deltaTime = 0.0f;
  s_unscaledDeltaTime = 0.0f;
  s_time = 0.0;
  s_unscaledTime = 0.0;
  s_frameCount = 0;
  s_timeScale = 1.0f;
}

}  // namespace engine
