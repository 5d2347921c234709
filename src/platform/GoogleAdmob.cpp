/*
 * Adapts the local ad network to the handler's two events, with a new ad and listener for each
 * request. The current ad is shared under a mutex, which is released before calls into the network
 * because inline reports come back here and lock it again.
 */
#include "platform/GoogleAdmob.h"

#include <atomic>

#include "engine/Log.h"

#ifndef VORNEL_AD_REWARD_UNIT_ID
#error "VORNEL_AD_REWARD_UNIT_ID is a build setting (see CMakeLists.txt)"
#endif

namespace vornel {

GoogleAdmob::GoogleAdmob(AdSettings settings)
    : rewardAdID(VORNEL_AD_REWARD_UNIT_ID), m_network("admob", settings, 2) {}

void GoogleAdmob::RequestAd() {
  // One flag per ad: whether its reward came before its close.
  auto rewarded = std::make_shared<std::atomic<bool>>(false);
  // The listener must exist before its ad, so the ad is filled in afterwards. The weak pointer
  // keeps the ad from owning itself through its own listener.
  auto holder = std::make_shared<std::weak_ptr<LocalAdNetwork::Ad>>();
  LocalAdNetwork::Listener listener;
  listener.loaded = [this] { ReportLoad(true); };
  listener.failed = [this](int code, const std::string& message) {
    engine::Log::Warn("rewarded ad failed to load: {} {}", code, message);
    ReportLoad(false);
  };
  listener.rewarded = [this, rewarded] {
    // Tells the later close that a finish was already reported, so it does not add a failed one.
    rewarded->store(true);
    ReportFinish(true);
  };
  listener.closed = [this, rewarded, holder] { OnClosed(holder->lock(), rewarded->load()); };
  auto ad = m_network.NewAd(std::move(listener));
  *holder = ad;
  {
    std::lock_guard lock(m_mutex);
    rewardedAd = ad;
  }
  // Loading starts after the ad is stored, so an inline loaded report already finds it in
  // HasLoadedAd.
  m_network.Load(ad);
}

void GoogleAdmob::OnClosed(const std::shared_ptr<LocalAdNetwork::Ad>& ad, bool rewarded) {
  // An ad closed before its reward is a failed watch, so whoever waits for it can go on.
  if (!rewarded) ReportFinish(false);
  {
    std::lock_guard lock(m_mutex);
    // A newer request may have replaced the ad; only the one that closed is dropped.
    if (rewardedAd == ad) rewardedAd.reset();
  }
  RequestAd();
}

bool GoogleAdmob::HasLoadedAd() {
  std::lock_guard lock(m_mutex);
  return rewardedAd && rewardedAd->State() == LocalAdNetwork::AdState::Loaded;
}

void GoogleAdmob::ShowAd() {
  std::shared_ptr<LocalAdNetwork::Ad> ad;
  {
    std::lock_guard lock(m_mutex);
    ad = rewardedAd;
  }
  if (ad && ad->State() == LocalAdNetwork::AdState::Loaded) m_network.Show(ad);
}

}  // namespace vornel
