/*
 * Cycles one rewarded video through a LocalAdNetwork: a request loads it, the loaded callback
 * stores it in rewardAd, and the closed callback drops it and requests the next. m_mutex guards
 * rewardAd and the loading flag; reports go out after it is released, so a receiver may call back
 * into this class.
 */
#include "platform/UnionAds.h"

#include <atomic>

#include "engine/Log.h"

#ifndef VORNEL_AD_UNION_CODE_ID
#error "VORNEL_AD_UNION_CODE_ID is a build setting (see CMakeLists.txt)"
#endif

namespace vornel {

UnionAds::UnionAds(AdSettings settings) : codeId(VORNEL_AD_UNION_CODE_ID), m_settings(settings) {}

void UnionAds::RequestAd() {
  {
    std::lock_guard lock(m_mutex);
    // A held ad or a running load ends the request early without a ReportLoad, so the caller gets
    // no new event for it.
    if (rewardAd) {
      engine::Log::Info("rewardVideoAd already loaded");
      return;
    }
    if (m_isRewardLoading) {
      engine::Log::Info("rewardVideoAd is loading");
      return;
    }
    m_slot = AdSlot{};
    m_slot.codeId = codeId;
    m_isRewardLoading = true;
    if (!adNative) adNative = std::make_unique<LocalAdNetwork>("union", m_settings, 3);
  }
  auto completed = std::make_shared<std::atomic<bool>>(false);
  // The listener has to exist before its ad does, so its callbacks find the ad through this slot.
  // The weak pointer keeps them from holding the ad alive.
  auto holder = std::make_shared<std::weak_ptr<LocalAdNetwork::Ad>>();
  LocalAdNetwork::Listener listener;
  listener.failed = [this](int code, const std::string& message) {
    engine::Log::Warn("rewardVideoAd load error: {} {}", code, message);
    {
      std::lock_guard lock(m_mutex);
      m_isRewardLoading = false;
    }
    ReportLoad(false);
  };
  listener.loaded = [this, holder] {
    {
      std::lock_guard lock(m_mutex);
      rewardAd = holder->lock();
      m_isRewardLoading = false;
    }
    ReportLoad(true);
  };
  listener.shown = [] { engine::Log::Info("rewardVideoAd show"); };
  listener.rewarded = [this, completed] {
    completed->store(true);
    ReportFinish(true);
  };
  listener.closed = [this, completed, holder] {
    engine::Log::Info("rewardVideoAd close");
    OnFinished(holder->lock(), completed->load());
  };
  auto ad = adNative->NewAd(std::move(listener));
  *holder = ad;
  // Loading starts only after holder is filled, because the loaded callback takes rewardAd from it
  // and would otherwise store null.
  adNative->Load(ad);
}

void UnionAds::OnFinished(const std::shared_ptr<LocalAdNetwork::Ad>& ad, bool completed) {
  // A break closed early reports a failed watch, so whoever waits for it can go on; either way
  // the used ad is dropped and the next one loaded.
  if (!completed) ReportFinish(false);
  {
    std::lock_guard lock(m_mutex);
    if (rewardAd == ad) rewardAd.reset();
  }
  // Called with the lock released: RequestAd locks m_mutex itself, and a std::mutex cannot be
  // locked twice by one thread.
  RequestAd();
}

bool UnionAds::HasLoadedAd() {
  std::lock_guard lock(m_mutex);
  return rewardAd != nullptr;
}

void UnionAds::ShowAd() {
  std::shared_ptr<LocalAdNetwork::Ad> ad;
  {
    std::lock_guard lock(m_mutex);
    ad = rewardAd;
  }
  if (!ad) {
    engine::Log::Error("请先加载广告");
    return;
  }
  engine::Log::Info("rewardVideoAd ShowRewardVideoAd");
  adNative->Show(ad);
}

}  // namespace vornel
