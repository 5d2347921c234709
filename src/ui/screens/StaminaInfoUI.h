#pragma once

#include "ui/core/BoundUI.h"

namespace vornel {

class MsgData;

// The stamina panel: what is held, the countdown to the next point (or the full mark), and a
// rewarded ad that buys stamina.
class StaminaInfoUI : public BoundUI {
 public:
  static constexpr int kRecoverSeconds = 600;
  static constexpr int kMaxShown = 30;
  static constexpr int kCountdownText = 121002;  // UI_StaminaInfo_Value: {0} min, {1} s
  static constexpr int kAdShopEntry = 201;

  // The countdown text for `elapsed` whole minutes and seconds since the last regeneration.
  static std::string Countdown(int elapsedMinutes, int elapsedSeconds);

  void OnOpen() override;
  void OnClose() override;
  void Refresh() override;
  void OnClickAd();

 private:
  void Observe(bool on);
  void OnFreshStamina(MsgData&) { Refresh(); }
  void OnFreshTime(MsgData& msg);
  void OnAdWatched(MsgData& msg);
  void ShowCountdown(int elapsedMinutes, int elapsedSeconds);
};

}  // namespace vornel
