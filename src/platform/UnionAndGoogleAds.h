#pragma once

#include <memory>

#include "platform/AdHandler.h"
#include "platform/GoogleAdmob.h"
#include "platform/UnionAds.h"

namespace vornel {

// Both networks behind one adapter: requests go to the preferred network (the first one for
// Chinese, the second otherwise); an ad of either is shown, the first network's first.
class UnionAndGoogleAds : public AdHandler {
 public:
  static constexpr int REQUEST_TYPE_UNION = 0;
  static constexpr int REQUEST_TYPE_ADMOB = 1;

  explicit UnionAndGoogleAds(AdSettings settings = AdSettings::Current());

  void RequestAd() override;
  bool HasLoadedAd() override;
  void ShowAd() override;
  int RetryType() const { return m_retryType; }

 private:
  void OnLoadResult(int network, bool success);

  std::unique_ptr<UnionAds> m_unionAds;
  std::unique_ptr<GoogleAdmob> m_admobAds;
  int m_retryType = REQUEST_TYPE_ADMOB;
};

}  // namespace vornel
