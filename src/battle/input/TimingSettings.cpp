/*
 * Loads, limits and saves the timing preferences, with one shared copy for the battles.
 */
#include "battle/input/TimingSettings.h"

#include <algorithm>
#include <optional>

#include "engine/services/Prefs.h"

namespace vornel {

int TimingSettings::ClampOffset(int ms) {
  return std::clamp(ms, -MaxOffsetMs, MaxOffsetMs);
}

TimingSettings TimingSettings::FromPrefs() {
  TimingSettings s;
  s.inputOffsetMs = ClampOffset(engine::Prefs::GetInt(OffsetKey, 0));
  // A stored speed of 90 becomes 85, which is 5 away, while 100 is 10 away.
  s.gameSpeedPercent = Nearest(Speeds, engine::Prefs::GetInt(SpeedKey, 100));
  s.perfectBlockMs = Nearest(BlockWindows, engine::Prefs::GetInt(WindowKey, NormalBlockWindowMs));
  s.feedback = engine::Prefs::GetInt(FeedbackKey, 0) == 1;
  return s;
}

void TimingSettings::Store() const {
  engine::Prefs::SetInt(OffsetKey, inputOffsetMs);
  engine::Prefs::SetInt(SpeedKey, gameSpeedPercent);
  engine::Prefs::SetInt(WindowKey, perfectBlockMs);
  engine::Prefs::SetInt(FeedbackKey, feedback ? 1 : 0);
}

TimingSettings& TimingSettings::Current() {
  static std::optional<TimingSettings> current;
  // Preferences are read on first use only; later changes must be made to this object, and they
  // last only if Store is called.
  if (!current) current = FromPrefs();
  return *current;
}

}  // namespace vornel
