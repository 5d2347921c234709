#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <string_view>

#include "core/Manager.h"

namespace vornel {

// Keeps one rewarded ad loaded, shows it on request and turns the network's reports, which may
// arrive on any thread, into the two bus messages SYSTEM_ADS_LOADED and SYSTEM_ADS_WATCHED, sent
// only from OnUpdate on the main loop. A failed load is retried 180 s later.
class AdsManager : public Manager<AdsManager> {
  friend class Singleton<AdsManager>;

 public:
  static constexpr float kLoadFailRetrySeconds = 180.0f;

  // Kept for the screens' signatures; nothing sets or calls them.
  std::function<void(bool, std::string)> RewardAdFinishCallback;
  std::function<void()> RewardAdLoadCallback;

  // Starts loading unless a load is under way.
  void RequestAd();
  // Whether the platform's adapter holds a playable ad.
  bool HasLoadedAd();
  // Shows the loaded ad tagged with `msg` (an ADINFO_ key); without one, requests a load.
  void ShowAd(std::string_view msg);

  // The platform handler's reports. Any thread; they only set flags.
  void OnRewardAdsLoaded();
  void OnRewardFailToLoad();
  void OnRewardAdFinish(bool hasReward);

  // Once per rendered frame with the frame time in seconds.
  void OnUpdate(float deltaTime);

  // State, for tests and the debug console.
  bool IsLoading() const;
  float LoadFailRetryTimer() const;
  std::string ShowingAdMsg() const;

 private:
  AdsManager() = default;

  mutable std::mutex m_mutex;  // guards the flags below against the network's threads
  bool m_isLoading = false;
  float m_loadFailRetryTimer = -1.0f;
  bool m_isLoadedDirty = false;
  bool m_isFinishDirty = false;
  bool m_finishWithRewards = false;
  std::string m_showingAdMsg;
};

}  // namespace vornel
