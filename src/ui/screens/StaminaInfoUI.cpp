/*
 * Keeps the stamina display in step with WalletSystem and turns a watched ad into a shop purchase.
 * Observe subscribes on open and unsubscribes on close; a stamina message redraws the panel, a
 * time message only the countdown. A click on the ad button shows a loaded ad or requests one, and
 * the reward follows later in OnAdWatched, as a purchase through ShopSystem.
 */
#include "ui/screens/StaminaInfoUI.h"

#include <chrono>
#include <string>

#include "app/PlayerManager.h"
#include "core/MsgDefine.h"
#include "core/MsgManager.h"
#include "data/text/TextManager.h"
#include "platform/AdsManager.h"
#include "progression/ShopSystem.h"
#include "progression/WalletSystem.h"

namespace vornel {

namespace {
WalletSystem* StaminaWallet() {
  return PlayerManager::Instance().GetAspect<WalletSystem>();
}

// Fills the first {0} and the first {1} in its own copy of the text. A placeholder the text lacks
// is skipped, so a translation may leave one out.
std::string StaminaFill(std::string format, const std::string& a, const std::string& b) {
  const auto put = [&format](const std::string& key, const std::string& value) {
    if (auto at = format.find(key); at != std::string::npos) format.replace(at, key.size(), value);
  };
  put("{0}", a);
  put("{1}", b);
  return format;
}
}  // namespace

std::string StaminaInfoUI::Countdown(int elapsedMinutes, int elapsedSeconds) {
  // After 3 min 20 s, 200 s have passed and 400 remain, shown as 6 and 40. The result is not
  // clamped, so the elapsed time is expected to stay within kRecoverSeconds.
  const int remaining = kRecoverSeconds - (elapsedMinutes * 60 + elapsedSeconds);
  return StaminaFill(TextManager::GetText(kCountdownText), std::to_string(remaining / 60),
              std::to_string(remaining % 60));
}

void StaminaInfoUI::OnOpen() {
  OnClick("adBtn", [this] { OnClickAd(); });
  OnClick("closeBtn", [this] { Close(); });
  Observe(true);
  Refresh();
  // Requested ahead of the click, so that an ad has time to load while the panel is open.
  if (!AdsManager::Instance().HasLoadedAd()) AdsManager::Instance().RequestAd();
}

void StaminaInfoUI::OnClose() {
  Observe(false);
}

void StaminaInfoUI::Observe(bool on) {
  MsgManager& bus = MsgManager::Instance();
  // One table serves both directions, so a message added here is also unsubscribed on close.
  const std::pair<std::string_view, MsgHandler> keys[] = {
      {MsgDefine::CALLBACK_FRESH_STAMINA, MsgHandler(this, &StaminaInfoUI::OnFreshStamina)},
      {MsgDefine::CALLBACK_FRESH_STAMINA_TIME, MsgHandler(this, &StaminaInfoUI::OnFreshTime)},
      {MsgDefine::SYSTEM_ADS_WATCHED, MsgHandler(this, &StaminaInfoUI::OnAdWatched)},
  };
  for (const auto& [key, handler] : keys) {
    if (on)
      bus.AddObserver(key, handler);
    else
      bus.RemoveObserver(key, handler);
  }
}

void StaminaInfoUI::Refresh() {
  const WalletSystem* wallet = StaminaWallet();
  if (wallet == nullptr) return;
  const int stamina = wallet->StaminaCurrent();
  SetText("value", std::to_string(stamina) + "/" + std::to_string(kMaxShown));
  const bool full = stamina >= kMaxShown;
  Show("countdown", !full);
  Show("full", full);
  if (full) return;
  // The wallet's duration is taken as time already elapsed, not time left; Countdown does the
  // subtraction. 125 s are passed on as 2 and 5.
  const auto elapsed = std::chrono::duration_cast<std::chrono::seconds>(wallet->NextStaminaRcoverTime());
  const auto seconds = static_cast<int>(elapsed.count());
  ShowCountdown(seconds / 60, seconds % 60);
}

void StaminaInfoUI::ShowCountdown(int elapsedMinutes, int elapsedSeconds) {
  SetText("countdown", Countdown(elapsedMinutes, elapsedSeconds));
}

void StaminaInfoUI::OnFreshTime(MsgData& msg) {
  ShowCountdown(msg.arg1, msg.arg2);
}

void StaminaInfoUI::OnClickAd() {
  AdsManager& ads = AdsManager::Instance();
  if (ads.HasLoadedAd()) {
    ads.ShowAd(MsgDefine::ADINFO_GETSTAMINA);
    return;
  }
  MsgManager::Instance().SendMessage(MsgDefine::WARRNING_NO_ADS);
  ads.RequestAd();
}

void StaminaInfoUI::OnAdWatched(MsgData& msg) {
  // msg1 tells what the ad was shown for, so ads started elsewhere for another purpose buy nothing
  // here.
  if (msg.msg1 != MsgDefine::ADINFO_GETSTAMINA) return;
  // Without boolArg the ad does not count as finished: a warning goes out and no stamina is
  // bought.
  if (!msg.boolArg) {
    MsgManager::Instance().SendMessage(MsgDefine::WARRNING_AD_NOT_OVER);
    return;
  }
  if (ShopSystem* shop = PlayerManager::Instance().GetAspect<ShopSystem>()) shop->ShopItemBuy(kAdShopEntry);
}

}  // namespace vornel
