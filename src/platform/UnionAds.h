#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "platform/AdHandler.h"
#include "platform/LocalAdNetwork.h"

namespace vornel {

// Rewarded video of the first network: one held ad, one load at a time; a verified reward
// drops the ad and loads the next.
class UnionAds : public AdHandler {
 public:
  // What a request asks the network for.
  struct AdSlot {
    std::string codeId;
    bool supportDeepLink = true;
    int imageWidth = 1080;
    int imageHeight = 1920;
    std::string userId;
    bool vertical = true;
  };

  explicit UnionAds(AdSettings settings = AdSettings::Current());

  std::string codeId;  // the ad slot's code id (a build setting)

  void RequestAd() override;
  bool HasLoadedAd() override;
  void ShowAd() override;
  const AdSlot& LastSlot() const { return m_slot; }
  // The network, once a first request created it (tests).
  LocalAdNetwork* Network() { return adNative.get(); }

 private:
  void OnFinished(const std::shared_ptr<LocalAdNetwork::Ad>& ad, bool completed);

  AdSettings m_settings;
  std::unique_ptr<LocalAdNetwork> adNative;  // created on first use
  std::mutex m_mutex;
  std::shared_ptr<LocalAdNetwork::Ad> rewardAd;
  bool m_isRewardLoading = false;
  AdSlot m_slot;
};

}  // namespace vornel
