#include "platform/PlatformSDKHandler.h"

#include <fmt/format.h>

#include <random>

#include "engine/routines/Routine.h"
#include "engine/services/Prefs.h"
#include "platform/AdsManager.h"
#include "platform/GoogleAdmob.h"
#include "platform/UnionAds.h"
#include "ui/core/UIManager.h"

namespace vornel {

void PlatformSDKHandler::Init() {
  m_adHandler = CreateAdHandler();
  if (!m_adHandler) return;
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
  constexpr const char* kHigh = "Platform_InstallIdHigh";
  constexpr const char* kLow = "Platform_InstallIdLow";
  if (!engine::Prefs::HasKey(kHigh) || !engine::Prefs::HasKey(kLow)) {
    std::random_device device;
    std::uniform_int_distribution<int> draw(1, 0x7fffffff);
    engine::Prefs::SetInt(kHigh, draw(device));
    engine::Prefs::SetInt(kLow, draw(device));
  }
  return fmt::format("{:08x}{:08x}", static_cast<unsigned>(engine::Prefs::GetInt(kHigh)),
                     static_cast<unsigned>(engine::Prefs::GetInt(kLow)));
}

std::unique_ptr<AdHandler> GoogleSDKHandler::CreateAdHandler() {
  return std::make_unique<GoogleAdmob>();
}

namespace {
engine::Routine LoginAfterASecond(EditorSDKHandler* handler) {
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
