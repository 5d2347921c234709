/*
 * Carries ad traffic between AdsManager and one ad adapter. Init asks the virtual CreateAdHandler
 * for the adapter, so the subclass picks the network, and wires its two events back to AdsManager.
 * Until Init has made an adapter, ad requests and shows do nothing and HasLoadedAd answers false.
 */
#include "platform/PlatformSDKHandler.h"

#include "engine/routines/Routine.h"
#include "data/save/DeviceId.h"
#include "platform/AdsManager.h"
#include "platform/GoogleAdmob.h"
#include "platform/UnionAds.h"
#include "ui/core/UIManager.h"

namespace vornel {

void PlatformSDKHandler::Init() {
  m_adHandler = CreateAdHandler();
  if (!m_adHandler) return;
  // The lambda goes through the virtual OnAdLoadResult, so a subclass override receives the report
  // too.
  m_adHandler->adLoadResultEvent = [this](bool suss) { OnAdLoadResult(suss); };
  m_adHandler->adFinishEvent = [this](bool hasReward) { OnAdFinishResult(hasReward); };
}

void PlatformSDKHandler::OnAdLoadResult(bool suss) {
  if (suss) {
    AdsManager::Instance().OnRewardAdsLoaded();
  } else {
    AdsManager::Instance().OnRewardFailToLoad();
  }
}

void PlatformSDKHandler::OnAdFinishResult(bool hasReward) {
  AdsManager::Instance().OnRewardAdFinish(hasReward);
}

void PlatformSDKHandler::RequestAd() {
  if (m_adHandler) m_adHandler->RequestAd();
}

bool PlatformSDKHandler::HasLoadedAd() {
  return m_adHandler && m_adHandler->HasLoadedAd();
}

void PlatformSDKHandler::ShowAd() {
  if (m_adHandler) m_adHandler->ShowAd();
}

std::string PlatformSDKHandler::InstallId() {
  return DeviceId::Get();
}

std::unique_ptr<AdHandler> GoogleSDKHandler::CreateAdHandler() {
  return std::make_unique<GoogleAdmob>();
}

namespace {
engine::Routine LoginAfterASecond(EditorSDKHandler* handler) {
  // IsLogined keeps answering false during the wait, so a caller has to ask again later, not right
  // after Login returns.
  co_await engine::Seconds(1.0f);
  handler->m_isLogined = true;
}
}  // namespace

void EditorSDKHandler::Login() {
  UIManager::ShowTip("登陆中请稍候...");
  StartRoutine(LoginAfterASecond(this));
}

std::unique_ptr<AdHandler> EditorSDKHandler::CreateAdHandler() {
  return std::make_unique<UnionAds>();
}

}  // namespace vornel
