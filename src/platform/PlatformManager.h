#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <string>

#include "core/Manager.h"
#include "platform/DependencyStatus.h"

namespace vornel {

// The platform handler and the game's door to the usage-analytics package. This build ships
// no analytics package: the dependency check answers UnavailableMissing and the analytics
// settings are only kept in memory, so the game runs on without analytics.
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

  // Nothing to set up yet.
  void InitializeManager(engine::Behaviour* host) override;

  // Asks the analytics package to check and repair its dependencies. `done` runs on the main
  // thread in the next frame, from a routine of `host` (it does not run if the host is gone or
  // inactive by then). The answer is the check result (UnavailableMissing in this build).
  void CheckAndFixDependenciesAsync(engine::Behaviour& host, DependencyCallback done);
  // Replaces the check result (tests).
  void SetDependencyCheckResult(DependencyStatus status) { m_checkResult = status; }

  void SetAnalyticsCollectionEnabled(bool enabled);
  void SetUserProperty(const std::string& name, const std::string& value);
  void SetUserId(const std::string& id);
  void SetSessionTimeoutDuration(std::chrono::minutes timeout);
  const AnalyticsSettings& Analytics() const { return m_analytics; }

 private:
  PlatformManager() = default;

  DependencyStatus m_checkResult = DependencyStatus::UnavailableMissing;
  AnalyticsSettings m_analytics;
};

}  // namespace vornel
