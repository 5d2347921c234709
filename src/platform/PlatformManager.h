#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "core/Manager.h"
#include "engine/scene/Object.h"
#include "platform/AnalyticsLog.h"
#include "platform/DependencyStatus.h"

namespace engine {
class GameObject;
}

namespace vornel {

class PlatformSDKHandler;

// The platform handler and the game's door to analytics. The analytics package is a local one:
// events go as JSON lines into the data folder (AnalyticsLog), and only while the player allows
// collection.
class PlatformManager : public Manager<PlatformManager> {
  friend class Singleton<PlatformManager>;

 public:
  using DependencyCallback = std::function<void(DependencyStatus)>;

  // What has been handed to analytics so far.
  struct AnalyticsSettings {
    bool collectionEnabled = false;
    std::map<std::string, std::string> userProperties;
    std::string userId;
    std::chrono::minutes sessionTimeout{0};
  };

  ~PlatformManager() override;

  // Remembers the game root object and starts the handler.
  void InitializeManager(engine::Behaviour* host) override;
  // The handler; the first access attaches a GoogleSDKHandler to the game root object (to an
  // object of its own when there is no root yet).
  PlatformSDKHandler& CurrenPlatform();

  // Asks the analytics package to check its dependencies. `done` runs on the main thread in the
  // next frame, from a routine of `host`. Available when the data folder can take the event file.
  void CheckAndFixDependenciesAsync(engine::Behaviour& host, DependencyCallback done);
  // Replaces the check result (tests).
  void SetDependencyCheckResult(DependencyStatus status) { m_checkResult = status; }

  void SetAnalyticsCollectionEnabled(bool enabled);
  void SetUserProperty(const std::string& name, const std::string& value);
  void SetUserId(const std::string& id);
  void SetSessionTimeoutDuration(std::chrono::minutes timeout);
  const AnalyticsSettings& Analytics() const { return m_analytics; }
  AnalyticsLog& AnalyticsBackend() { return m_log; }

  // Once per rendered frame: `active` when the player touched or pressed something. A session
  // ends after the inactivity time-out; the next activity starts a new one.
  void TrackActivity(bool active);

 private:
  PlatformManager() = default;
  static std::int64_t UnscaledMs();

  engine::Handle<engine::GameObject> gameObject;
  engine::Handle<PlatformSDKHandler> platform;
  std::optional<DependencyStatus> m_checkResult;
  AnalyticsSettings m_analytics;
  AnalyticsLog m_log;
  bool m_inSession = false;
  std::int64_t m_lastActivityMs = 0;
};

}  // namespace vornel
