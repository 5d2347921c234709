#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace vornel {

// The local analytics backend: every event is one JSON line appended to a file in the data
// folder ("analytics.jsonl"). While collection is off nothing is written. The player's switch is
// the preference "Analytics_CollectOnKey" (1 on, 0 off; on by default).
class AnalyticsLog {
 public:
  static constexpr const char* kFileName = "analytics.jsonl";
  static constexpr const char* kPlayerSwitchKey = "Analytics_CollectOnKey";

  // Whether the player allows collection.
  static bool PlayerAllows();
  static void SetPlayerAllows(bool allow);

  void SetPath(std::filesystem::path path) { m_path = std::move(path); }
  const std::filesystem::path& Path() const { return m_path; }
  void SetEnabled(bool enabled) { m_enabled = enabled; }
  // The package's switch and the player's together.
  bool Collecting() const { return m_enabled && PlayerAllows(); }

  // Appends {"event":name,"t":unix ms, ...fields}. False (one logged line per failure run) when
  // the file cannot be written; nothing when not collecting.
  bool Write(std::string_view name, nlohmann::json fields = nlohmann::json::object());

 private:
  std::filesystem::path m_path;
  bool m_enabled = false;
  bool m_failureLogged = false;
};

}  // namespace vornel
