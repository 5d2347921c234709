/*
 * Creates the platform handler on demand and records analytics settings, both in memory and as log
 * events. It also derives session starts and ends from per-frame activity. The log needs its path
 * before it can write, so both InitializeManager and the dependency check set it.
 */
#include "platform/PlatformManager.h"

#include <unistd.h>
#include <cmath>
#include <utility>

#include "engine/routines/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/services/Paths.h"
#include "engine/services/Time.h"
#include "platform/PlatformSDKHandler.h"

namespace vornel {

namespace {

// The package answers from its own thread; here the answer is posted to the next frame.
engine::Routine DeliverNextFrame(DependencyStatus status,
                                 PlatformManager::DependencyCallback done) {
  // Status and callback are taken by value, so the coroutine still owns them after the wait.
  co_await engine::NextFrame();
  if (done) done(status);
}

// The local backend needs a data folder it can append to.
DependencyStatus CheckLocalBackend(const std::filesystem::path& file) {
  // Asked without creating the file: a player who turned collection off gets no file at all.
  if (!engine::Paths::EnsureDataDir()) return DependencyStatus::UnavailablePermission;
  return ::access(file.parent_path().c_str(), W_OK) == 0 ? DependencyStatus::Available
                                                         : DependencyStatus::UnavailablePermission;
}

}  // namespace

PlatformManager::~PlatformManager() = default;

void PlatformManager::InitializeManager(engine::Behaviour* host) {
  // A null host leaves the handle empty, and CurrenPlatform then creates an object of its own.
  gameObject = host != nullptr ? &host->GetGameObject() : nullptr;
  m_log.SetPath(engine::Paths::DataDir() / AnalyticsLog::kFileName);
  CurrenPlatform().Init();
}

PlatformSDKHandler& PlatformManager::CurrenPlatform() {
  // The handle is asked on every access, so a handler that is gone gets replaced by a new one.
  if (PlatformSDKHandler* handler = platform.Get()) return *handler;
  engine::GameObject* owner = gameObject.Get();
  if (owner == nullptr) {
    owner = engine::GameObject::Create("PlatformSDK");
    engine::GameObject::DontDestroyOnLoad(owner);
    gameObject = owner;
  }
  PlatformSDKHandler& handler = owner->AddComponent<GoogleSDKHandler>();
  platform = &handler;
  return handler;
}

void PlatformManager::CheckAndFixDependenciesAsync(engine::Behaviour& host,
                                                   DependencyCallback done) {
  // The check may run before InitializeManager has set the path.
  if (m_log.Path().empty()) m_log.SetPath(engine::Paths::DataDir() / AnalyticsLog::kFileName);
  // A result set through SetDependencyCheckResult takes precedence over the real check.
  const DependencyStatus status = m_checkResult ? *m_checkResult : CheckLocalBackend(m_log.Path());
  host.StartRoutine(DeliverNextFrame(status, std::move(done)));
}

void PlatformManager::SetAnalyticsCollectionEnabled(bool enabled) {
  m_analytics.collectionEnabled = enabled;
  // Switched before the write, so turning collection on leaves a line if the player allows it,
  // while turning it off leaves none.
  m_log.SetEnabled(enabled);
  m_log.Write("collection_enabled", {{"enabled", enabled}});
}

void PlatformManager::SetUserProperty(const std::string& name, const std::string& value) {
  // Remembered even while collection is off; only the log line depends on the switches.
  m_analytics.userProperties[name] = value;
  m_log.Write("user_property", {{"name", name}, {"value", value}});
}

void PlatformManager::SetUserId(const std::string& id) {
  m_analytics.userId = id;
  m_log.Write("user_id", {{"id", id}});
}

void PlatformManager::SetSessionTimeoutDuration(std::chrono::minutes timeout) {
  m_analytics.sessionTimeout = timeout;
  m_log.Write("session_timeout", {{"minutes", timeout.count()}});
}

std::int64_t PlatformManager::UnscaledMs() {
  // Rounds to the nearest millisecond: 1.2346 s becomes 1235.
  return static_cast<std::int64_t>(std::llround(engine::Time::UnscaledTime() * 1000.0));
}

void PlatformManager::TrackActivity(bool active) {
  if (!m_analytics.collectionEnabled) return;
  const std::int64_t now = UnscaledMs();
  const std::int64_t timeoutMs =
      std::chrono::duration_cast<std::chrono::milliseconds>(m_analytics.sessionTimeout).count();
  // Runs on idle frames too, so a session can end without new input. With a 30-minute time-out and
  // last activity at 5000 ms, it ends once now reaches 1805000. A time-out of zero never ends a
  // session.
  if (m_inSession && timeoutMs > 0 && now - m_lastActivityMs >= timeoutMs) {
    m_inSession = false;
    m_log.Write("session_end", {{"idle_ms", now - m_lastActivityMs}});
  }
  if (!active) return;
  // Updated only after the time-out test, which would otherwise measure no idle time. Activity
  // after a long pause thus writes session_end and session_start in the same call.
  m_lastActivityMs = now;
  if (!m_inSession) {
    m_inSession = true;
    m_log.Write("session_start");
  }
}

}  // namespace vornel
