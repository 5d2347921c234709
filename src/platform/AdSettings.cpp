/*
 * Builds the ad settings from the preferences and holds one shared, changeable copy.
 */
#include "platform/AdSettings.h"

#include <algorithm>
#include <optional>

#include "engine/services/Prefs.h"

namespace vornel {

AdSettings AdSettings::FromPrefs() {
  AdSettings settings;
  // The member's default doubles as the fallback for a missing preference.
  settings.loadDelayMs =
      std::clamp(engine::Prefs::GetInt("Ads_LoadDelayMs", settings.loadDelayMs), 0, 60000);
  settings.failPermille =
      std::clamp(engine::Prefs::GetInt("Ads_FailPermille", settings.failPermille), 0, 1000);
  settings.watchSeconds =
      std::clamp(engine::Prefs::GetInt("Ads_WatchSeconds", settings.watchSeconds), 1, 60);
  return settings;
}

AdSettings& AdSettings::Current() {
  static std::optional<AdSettings> current;
  // Preferences are read on the first call only; later calls return the same object with any
  // changes made to it.
  if (!current) current = FromPrefs();
  return *current;
}

}  // namespace vornel
