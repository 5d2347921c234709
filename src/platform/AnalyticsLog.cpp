/*
 * Appends analytics events as JSON lines to a local file, opened anew for each event, while both
 * collection switches are on and a path is set.
 */
#include "platform/AnalyticsLog.h"

#include <chrono>
#include <fstream>

#include "engine/Log.h"
#include "engine/services/Clock.h"
#include "engine/services/Prefs.h"

namespace vornel {

bool AnalyticsLog::PlayerAllows() {
  return engine::Prefs::GetInt(kPlayerSwitchKey, 1) != 0;
}

void AnalyticsLog::SetPlayerAllows(bool allow) {
  engine::Prefs::SetInt(kPlayerSwitchKey, allow ? 1 : 0);
}

bool AnalyticsLog::Write(std::string_view name, nlohmann::json fields) {
  // Checked per event, so a changed switch takes effect at the next write.
  if (!Collecting() || m_path.empty()) return false;
  nlohmann::json line = nlohmann::json::object();
  line["event"] = name;
  line["t"] = std::chrono::duration_cast<std::chrono::milliseconds>(
                  engine::Clock::UtcNowPoint().time_since_epoch())
                  .count();
  // Copied last: a field named "event" or "t" replaces the standard value.
  for (auto& [key, value] : fields.items()) line[key] = value;
  std::ofstream out(m_path, std::ios::app | std::ios::binary);
  if (out) out << line.dump() << '\n';
  if (!out) {
    if (!m_failureLogged) engine::Log::Error("analytics: cannot write {}", m_path.string());
    m_failureLogged = true;
    return false;
  }
  // A success ends the failure run, so the next failure is logged again.
  m_failureLogged = false;
  return true;
}

}  // namespace vornel
