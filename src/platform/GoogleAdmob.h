#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "platform/AdHandler.h"
#include "platform/LocalAdNetwork.h"

namespace vornel {

// Rewarded video of the second network: a fresh ad object per request; when an ad closes the
// next one is requested at once.
class GoogleAdmob : public AdHandler {
 public:
  explicit GoogleAdmob(AdSettings settings = AdSettings::Current());

  std::string rewardAdID;  // the network's unit id (a build setting)

  void RequestAd() override;
  bool HasLoadedAd() override;
  void ShowAd() override;
  LocalAdNetwork& Network() { return m_network; }

 private:
  void OnClosed(const std::shared_ptr<LocalAdNetwork::Ad>& ad, bool rewarded);

  LocalAdNetwork m_network;
  std::mutex m_mutex;
  std::shared_ptr<LocalAdNetwork::Ad> rewardedAd;
};

}  // namespace vornel
