/*
 * Passes load and show requests to the platform handler and collects its reports as flags under
 * one mutex. OnUpdate takes those flags once per frame, sends the bus messages and restarts a
 * failed load when its timer runs out. The mutex is not recursive, so handler calls and messages
 * are made with it released.
 */
#include "platform/AdsManager.h"

#include "core/MsgDefine.h"
#include "core/MsgManager.h"
#include "platform/PlatformManager.h"
#include "platform/PlatformSDKHandler.h"

namespace vornel {

void AdsManager::RequestAd() {
  {
    std::lock_guard lock(m_mutex);
    if (m_isLoading) return;
    // Cancels a waiting retry, as this load takes its place.
    m_loadFailRetryTimer = -1.0f;
    // Set before the handler is called: an inline answer clears the flag, and setting it
    // afterwards would leave it stuck on true.
    m_isLoading = true;
  }
  // Outside the lock: a network that answers at once reports straight back into this object.
  PlatformManager::Instance().CurrenPlatform().RequestAd();
}

bool AdsManager::HasLoadedAd() {
  return PlatformManager::Instance().CurrenPlatform().HasLoadedAd();
}

void AdsManager::ShowAd(std::string_view msg) {
  if (!HasLoadedAd()) {
    RequestAd();
    return;
  }
  {
    std::lock_guard lock(m_mutex);
    // Stored before the show, because an inline finish report may already need the tag.
    m_showingAdMsg = std::string(msg);
  }
  PlatformManager::Instance().CurrenPlatform().ShowAd();
}

void AdsManager::OnRewardAdsLoaded() {
  std::lock_guard lock(m_mutex);
  m_isLoading = false;
  m_isLoadedDirty = true;
}

void AdsManager::OnRewardFailToLoad() {
  std::lock_guard lock(m_mutex);
  m_isLoading = false;
  m_loadFailRetryTimer = kLoadFailRetrySeconds;
}

void AdsManager::OnRewardAdFinish(bool hasReward) {
  std::lock_guard lock(m_mutex);
  m_isFinishDirty = true;
  m_finishWithRewards = hasReward;
}

void AdsManager::OnUpdate(float deltaTime) {
  bool loaded = false;
  bool finished = false;
  bool reward = false;
  bool retry = false;
  std::string key;
  {
    std::lock_guard lock(m_mutex);
    loaded = m_isLoadedDirty;
    m_isLoadedDirty = false;
    finished = m_isFinishDirty;
    // Taking the report also clears tag and reward, so one finish gives one SYSTEM_ADS_WATCHED.
    if (finished) {
      m_isFinishDirty = false;
      reward = m_finishWithRewards;
      key = std::move(m_showingAdMsg);
      m_showingAdMsg.clear();
      m_finishWithRewards = false;
    }
    // Positive means a retry is waiting. With 0.5 s left, a 0.6 s frame brings it to -0.1 and sets
    // retry; the next frame fails this test, so it fires once.
    if (m_loadFailRetryTimer > 0.0f) {
      m_loadFailRetryTimer -= deltaTime;
      retry = m_loadFailRetryTimer <= 0.0f;
    }
  }
  // Messages go out with no lock held: receivers may request or show the next ad.
  MsgManager& bus = MsgManager::Instance();
  if (loaded) bus.SendMessage(MsgDefine::SYSTEM_ADS_LOADED);
  if (finished) {
    MsgData* msg = MsgData::Obtain();
    msg->boolArg = reward;
    msg->msg1 = key;
    bus.SendMessage(MsgDefine::SYSTEM_ADS_WATCHED, msg);
  }
  if (retry) RequestAd();
}

bool AdsManager::IsLoading() const {
  std::lock_guard lock(m_mutex);
  return m_isLoading;
}

float AdsManager::LoadFailRetryTimer() const {
  std::lock_guard lock(m_mutex);
  return m_loadFailRetryTimer;
}

std::string AdsManager::ShowingAdMsg() const {
  std::lock_guard lock(m_mutex);
  return m_showingAdMsg;
}

}  // namespace vornel
