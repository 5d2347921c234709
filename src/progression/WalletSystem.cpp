#include "progression/WalletSystem.h"

#include "app/PlayerManager.h"
#include "core/MsgDefine.h"
#include "core/MsgHandler.h"
#include "core/MsgManager.h"
#include "data/config/GlobalCfg.h"
#include "data/text/TextManager.h"
#include "engine/Log.h"
#include "progression/LoadRecord.h"

namespace vornel {

void WalletSystem::OnStart() {
  bool created = false;
  // Loading rebuilds both date-times from their arrays (WalletSaveData::OnAfterLoad).
  data = LoadRecord<WalletSaveData>(created);
  PlayerManager::Instance().DailyResetAction.Add(MsgHandler(this, &WalletSystem::OnDailyReset));
}

void WalletSystem::Save() {
  GameDataManager::Instance().Save(data);
}

void WalletSystem::Notice(int textId, int value, const char* icon) {
  MsgManager::Instance().SendMessage(MsgDefine::INFO_SEND_POPINFO, TextManager::GetText(textId),
                                     value, icon);
}

// ---- Gold ----

void WalletSystem::GoldGet(int value, bool isMsg) {
  data.Gold += value;
  Save();
  if (!isMsg) return;
  MsgManager::Instance().SendMessage(MsgDefine::CALLBACK_FRESH_GOLD, data.Gold);
  Notice(UI_HasGet, value, GoldIcon);
}

void WalletSystem::GoldRemove(int value, GameFunctionType type) {
  data.Gold -= value;
  if (data.Gold < 0) {
    engine::Log::Error("错误的金币消耗");
    data.Gold = 0;
  }
  data.GoldPurchaseCord[static_cast<int>(type)] += value;
  Save();
  MsgManager::Instance().SendMessage(MsgDefine::CALLBACK_FRESH_GOLD, data.Gold);
  Notice(UI_HasRemove, value, GoldIcon);
}

// ---- Diamonds ----

bool WalletSystem::HasDiamond(int value, bool isMsg) {
  if (data.Diamond >= value) return true;
  if (isMsg)
    MsgManager::Instance().SendMessage(MsgDefine::INFO_SEND_POPINFO_JUMP_ID, UI_NotDiamond);
  return false;
}

void WalletSystem::GetDiamond(int value, bool isMsg) {
  data.Diamond += value;
  Save();
  if (!isMsg) return;
  MsgManager::Instance().SendMessage(MsgDefine::CALLBACK_FRESH_DIAMOND, data.Diamond);
  Notice(UI_HasGet, value, DiamondIcon);
}

void WalletSystem::RemoveDiamond(int value, GameFunctionType type) {
  data.Diamond -= value;
  if (data.Diamond < 0) {
    engine::Log::Error("错误的钻石消耗");
    data.Diamond = 0;
  }
  data.DiamondPurchaseCord[static_cast<int>(type)] += value;
  Save();
  MsgManager::Instance().SendMessage(MsgDefine::CALLBACK_FRESH_DIAMOND, data.Diamond);
  Notice(UI_HasRemove, value, DiamondIcon);
}

// ---- Stamina ----

bool WalletSystem::IsFullStamina() const {
  return data.Stamina >= GlobalCfg::StaminaMax;
}

void WalletSystem::StaminaGet(int value, bool onMsg) {
  data.Stamina += value;
  MsgManager::Instance().SendMessage(MsgDefine::CALLBACK_FRESH_STAMINA, data.Stamina);
  if (onMsg) Notice(UI_HasGet, value, StaminaIcon);
  Save();
}

void WalletSystem::StaminaRemove(int value) {
  data.Stamina -= value;
  if (data.Stamina < 0) {
    engine::Log::Error("错误的体力消耗");
    data.Stamina = 0;
  }
  MsgManager::Instance().SendMessage(MsgDefine::CALLBACK_FRESH_STAMINA, data.Stamina);
  Save();
}

void WalletSystem::FreshStamina() {
  const engine::DateTime now = engine::Clock::LocalNow();
  const int missing = GlobalCfg::StaminaMax - data.Stamina;
  if (missing <= 0) {
    // While full the moment follows the clock, so the first point after spending comes a full
    // interval later. It is kept in memory only: this runs every second in the lobby, and the
    // spend that ends the full state saves the record, moment included.
    data.lastStaminaRecoverTime = now;
    data.Dates = WalletSaveData::ToDates(now);
    return;
  }
  constexpr std::int64_t intervalMs = StaminaRecoverSeconds * 1000LL;
  const std::int64_t elapsedMs = Between(data.lastStaminaRecoverTime, now).count();
  std::int64_t points = elapsedMs / intervalMs;  // toward zero: a clock set back grants nothing
  if (points > 0) {
    if (points > missing) points = missing;
    StaminaGet(static_cast<int>(points), false);
    // Whole intervals only, so the progress toward the next point is kept.
    StaminaSetDate(AddSeconds(data.lastStaminaRecoverTime, points * StaminaRecoverSeconds));
  }
  // The countdown shows the progress left after the catch-up: 0 when the clock was set back
  // behind the moment or the grant reached the cap (the excess is dropped at the next call).
  std::int64_t progressMs = Between(data.lastStaminaRecoverTime, now).count();
  if (progressMs < 0 || IsFullStamina()) progressMs = 0;
  if (progressMs >= intervalMs) progressMs = intervalMs - 1;
  const int progressSeconds = static_cast<int>(progressMs / 1000);
  MsgManager::Instance().SendMessage(MsgDefine::CALLBACK_FRESH_STAMINA_TIME, progressSeconds / 60,
                                     progressSeconds % 60);
}

std::chrono::milliseconds WalletSystem::NextStaminaRcoverTime() const {
  return Between(data.lastStaminaRecoverTime, engine::Clock::LocalNow());
}

void WalletSystem::StaminaSetDate(const engine::DateTime& time) {
  data.lastStaminaRecoverTime = time;
  data.Dates = WalletSaveData::ToDates(time);
  Save();
}

// ---- Shop counters ----

int WalletSystem::GetShopDailyCount(int id) const {
  const int* count = data.ShopDailyRecord.Find(id);
  return count != nullptr ? *count : 0;
}

void WalletSystem::AddShopRecord(int id) {
  data.ShopRecords[id] += 1;
  data.ShopDailyRecord[id] += 1;
  Save();
}

// ---- Daily stamp ----

void WalletSystem::SetLastDateTime(const engine::DateTime& time) {
  data.lastDailyTime = time;
  data.LastDates = WalletSaveData::ToDates(time);
  Save();
}

// Saved by the SetLastDateTime call that follows every reset.
void WalletSystem::OnDailyReset(MsgData& msg) {
  (void)msg;
  data.ShopDailyRecord.Clear();
}

std::chrono::milliseconds WalletSystem::Between(const engine::DateTime& from,
                                                const engine::DateTime& to) {
  using namespace std::chrono;
  return duration_cast<milliseconds>(engine::Clock::FromUtc(to) - engine::Clock::FromUtc(from));
}

engine::DateTime WalletSystem::AddSeconds(const engine::DateTime& time, std::int64_t seconds) {
  return engine::Clock::ToDateTime(engine::Clock::FromUtc(time) + std::chrono::seconds(seconds));
}

}  // namespace vornel
