/*
 * Decides whether a timed mission can be collected by comparing the UTC clock with its start time
 * and configured duration.
 */
#include "data/save/MissionTimingData.h"

#include <chrono>
#include <cmath>

#include "data/config/ConfigManager.h"
#include "data/config/ProgressionConfigs.h"
#include "engine/services/Clock.h"

namespace vornel {

bool MissionTimingData::IsCanGet() const {
  if (isCooling) return false;
  const MissionCfg* cfg = ConfigManager::GetConfigByID<MissionCfg>(id);
  if (cfg == nullptr) return false;
  using namespace std::chrono;
  // Rounded to the nearest second, so 10500 ms counts as 11 s.
  const auto ms = duration_cast<milliseconds>(engine::Clock::UtcNowPoint().time_since_epoch());
  const auto now =
      static_cast<std::int64_t>(std::llround(static_cast<double>(ms.count()) / 1000.0));
  return now - startTimeStamp >= cfg->Time;
}

}  // namespace vornel
