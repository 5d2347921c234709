#pragma once

#include <array>

#include "data/save/SaveData.h"
#include "data/save/SerializedDict.h"
#include "engine/services/Clock.h"

namespace vornel {

// Currencies, purchase records and the two wallet clocks.
struct WalletSaveData : SaveData {
  // year, month, day, hour, minute, second (local time)
  using Dates6 = std::array<int, 6>;

  int Gold = 0;
  int Stamina = 60;  // may exceed the regeneration cap
  int Diamond = 0;
  SerializedInt2Int ShopDailyRecord;        // shop entry id -> purchases today
  SerializedInt2Int ShopRecords;            // shop entry id -> purchases ever
  SerializedInt2Int GoldPurchaseCord;       // spending purpose -> gold spent ever
  SerializedInt2Int DiamondPurchaseCord;    // spending purpose -> diamonds spent ever
  Dates6 Dates{};                           // last stamina recovery
  engine::DateTime lastStaminaRecoverTime;  // in memory; rebuilt from Dates on load
  Dates6 LastDates{};                       // last daily reset
  engine::DateTime lastDailyTime;           // in memory; rebuilt from LastDates on load

  // Both clocks start at the current local time.
  WalletSaveData();

  static Dates6 ToDates(const engine::DateTime& time);
  // Throws SaveFieldError naming `field` when the six numbers are not a real date and time.
  static engine::DateTime FromDates(const Dates6& dates, const char* field);

  // Rebuilds the in-memory clocks from the saved arrays (whole seconds). In a tolerant read an
  // impossible date is noted and replaced by now; in a strict one it throws SaveFieldError.
  void OnAfterLoad();

  template <typename B>
  void Bind(B& b) {
    SaveData::Bind(b);
    b("Gold", Gold);
    b("Stamina", Stamina);
    b("Diamond", Diamond);
    b("ShopDailyRecord", ShopDailyRecord);
    b("ShopRecords", ShopRecords);
    b("GoldPurchaseCord", GoldPurchaseCord);
    b("DiamondPurchaseCord", DiamondPurchaseCord);
    b("Dates", Dates);
    b("LastDates", LastDates);
  }

  bool operator==(const WalletSaveData&) const = default;
};

}  // namespace vornel
