/*
 * Joins two ad adapters into one by relaying their load and finish events through its own. The
 * constructor wires the events and fixes the preferred network in m_retryType; RequestAd follows
 * that choice, while showing looks at both adapters.
 */
#include "platform/UnionAndGoogleAds.h"

#include "data/text/TextManager.h"
#include "engine/Log.h"

namespace vornel {

UnionAndGoogleAds::UnionAndGoogleAds(AdSettings settings)
    : m_unionAds(std::make_unique<UnionAds>(settings)),
      m_admobAds(std::make_unique<GoogleAdmob>(settings)) {
  m_unionAds->adLoadResultEvent = [this](bool success) {
    OnLoadResult(REQUEST_TYPE_UNION, success);
  };
  m_admobAds->adLoadResultEvent = [this](bool success) {
    OnLoadResult(REQUEST_TYPE_ADMOB, success);
  };
  m_unionAds->adFinishEvent = [this](bool reward) { ReportFinish(reward); };
  m_admobAds->adFinishEvent = [this](bool reward) { ReportFinish(reward); };
  // The language is read only here, so changing it later does not move the preference of an
  // existing object.
  if (TextManager::GetLanguageType() == LanguageType::cn) {
    m_retryType = REQUEST_TYPE_UNION;
    engine::Log::Info("ads: Chinese text, the first network is preferred");
  }
}

void UnionAndGoogleAds::RequestAd() {
  if (m_retryType == REQUEST_TYPE_UNION) {
    engine::Log::Info("ads: request from the first network");
    m_unionAds->RequestAd();
  } else {
    engine::Log::Info("ads: request from the second network");
    m_admobAds->RequestAd();
  }
}

bool UnionAndGoogleAds::HasLoadedAd() {
  return m_unionAds->HasLoadedAd() || m_admobAds->HasLoadedAd();
}

void UnionAndGoogleAds::ShowAd() {
  if (m_unionAds->HasLoadedAd()) {
    m_unionAds->ShowAd();
  } else if (m_admobAds->HasLoadedAd()) {
    m_admobAds->ShowAd();
  }
}

void UnionAndGoogleAds::OnLoadResult(int network, bool success) {
  if (success) {
    // Only the preferred network's failure is reported. With m_retryType 1, a failure from network
    // 0 requests from network 1 instead, and a failure from 1 reports false, which ends the chain
    // rather than looping.
    ReportLoad(true);
  } else if (network == m_retryType) {
    ReportLoad(false);
  } else {
    RequestAd();
  }
}

}  // namespace vornel
