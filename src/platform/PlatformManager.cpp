#include "platform/PlatformManager.h"

#include <utility>

#include "engine/routines/Routine.h"
#include "engine/scene/Behaviour.h"

namespace vornel {

namespace {

// The package answers from its own thread; here the answer is posted to the next frame.
engine::Routine DeliverNextFrame(DependencyStatus status,
                                 PlatformManager::DependencyCallback done) {
  co_await engine::NextFrame();
  if (done) done(status);
}

}  // namespace

void PlatformManager::InitializeManager(engine::Behaviour* host) {
  (void)host;
}

void PlatformManager::CheckAndFixDependenciesAsync(engine::Behaviour& host,
                                                   DependencyCallback done) {
  host.StartRoutine(DeliverNextFrame(m_checkResult, std::move(done)));
}

void PlatformManager::SetAnalyticsCollectionEnabled(bool enabled) {
  m_analytics.collectionEnabled = enabled;
}

void PlatformManager::SetUserProperty(const std::string& name, const std::string& value) {
  m_analytics.userProperties[name] = value;
}

void PlatformManager::SetUserId(const std::string& id) {
  m_analytics.userId = id;
}

void PlatformManager::SetSessionTimeoutDuration(std::chrono::minutes timeout) {
  m_analytics.sessionTimeout = timeout;
}

}  // namespace vornel
