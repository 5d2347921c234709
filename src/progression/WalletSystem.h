#pragma once

#include <chrono>
#include <cstdint>

#include "core/Aspect.h"
#include "core/IStart.h"
#include "data/save/WalletSaveData.h"
#include "engine/services/Clock.h"
#include "progression/GameFunctionType.h"

namespace vornel {

class MsgData;

// Gold, diamonds and stamina, and the shop's purchase counters. Every other system grants and
// spends currencies through here; every change is saved at once and announced on the bus.
class WalletSystem : public corvid::common::container::Aspect,
                     public corvid::common::structures::IStart {
 public:
  static constexpr int StaminaRecoverSeconds = 600;  // one point per full interval
  static constexpr const char* GoldIcon = "Common/Color_ICON_Coin-Gold";
  static constexpr const char* DiamondIcon = "Shop/Diamond";
  static constexpr const char* StaminaIcon = "Common/icon_stamina";
  static constexpr int UI_HasGet = 131044;
  static constexpr int UI_HasRemove = 131045;
  static constexpr int UI_NotDiamond = 131060;

  // Loads WalletSaveData (a new record is kept in memory until the first change) and subscribes
  // the emptying of the daily shop counters to PlayerManager::DailyResetAction.
  void OnStart() override;

  // ---- Gold ----
  int GoldCurrent() const { return data.Gold; }
  bool HasGold(int value) const { return data.Gold >= value; }
  // Adds `value` and saves; with isMsg, sends CALLBACK_FRESH_GOLD and the gain notice.
  void GoldGet(int value, bool isMsg);
  // Subtracts `value` (an overdraft is clamped to 0 with an error line), records the spending,
  // saves, sends CALLBACK_FRESH_GOLD and the spending notice.
  void GoldRemove(int value, GameFunctionType type);

  // ---- Diamonds ----
  int CurrentDiamond() const { return data.Diamond; }
  // Diamond >= value; when short and isMsg, sends INFO_SEND_POPINFO_JUMP_ID with 131060.
  bool HasDiamond(int value, bool isMsg);
  // Adds `value` and saves at once (a free-diamond reward must survive the game closing);
  // with isMsg, sends CALLBACK_FRESH_DIAMOND and the gain notice.
  void GetDiamond(int value, bool isMsg);
  // Subtracts (overdraft clamped to 0 with an error line), records, saves, announces.
  void RemoveDiamond(int value, GameFunctionType type);

  // ---- Stamina ----
  int StaminaCurrent() const { return data.Stamina; }
  bool IsFullStamina() const;
  bool HasStamina(int value) const { return data.Stamina >= value; }
  // Adds `value` (no cap), sends CALLBACK_FRESH_STAMINA, with onMsg the gain notice; saves.
  void StaminaGet(int value, bool onMsg);
  // Subtracts (overdraft clamped to 0 with an error line), sends CALLBACK_FRESH_STAMINA, saves.
  void StaminaRemove(int value);
  // The regeneration step: one point per full 600 s since the last regeneration moment, up to
  // the cap, keeping partial progress. A clock set back grants nothing and moves nothing.
  // Below the cap it sends CALLBACK_FRESH_STAMINA_TIME with the minutes (arg1) and seconds
  // (arg2) of progress toward the next point, measured after the catch-up, never negative.
  void FreshStamina();
  // Time since the last regeneration moment (negative when the clock was set back).
  std::chrono::milliseconds NextStaminaRcoverTime() const;
  const engine::DateTime& StaminaData() const { return data.lastStaminaRecoverTime; }
  // Sets the regeneration moment (both forms) and saves.
  void StaminaSetDate(const engine::DateTime& time);

  // ---- Shop counters ----
  bool HasShopItem(int id) const { return data.ShopRecords.ContainsKey(id); }
  int GetShopDailyCount(int id) const;
  // Counts one purchase today and ever; saves.
  void AddShopRecord(int id);

  // ---- Daily stamp ----
  const engine::DateTime& GetLastDateTime() const { return data.lastDailyTime; }
  // Sets the last daily reset to `time` (both forms) and saves the record.
  void SetLastDateTime(const engine::DateTime& time);

  WalletSaveData& Data() { return data; }
  void Save();

  // Local calendar arithmetic (no zone applies to either side).
  static std::chrono::milliseconds Between(const engine::DateTime& from,
                                           const engine::DateTime& to);
  static engine::DateTime AddSeconds(const engine::DateTime& time, std::int64_t seconds);

  WalletSaveData data;

 private:
  void OnDailyReset(MsgData& msg);
  static void Notice(int textId, int value, const char* icon);
};

}  // namespace vornel
