#pragma once

#include "core/Aspect.h"
#include "core/IStart.h"
#include "data/save/WalletSaveData.h"
#include "engine/services/Clock.h"

namespace vornel {

class MsgData;

// The player's currencies and shop counters. So far: loading its record and the daily-reset
// clock the player manager reads.
class WalletSystem : public corvid::common::container::Aspect,
                     public corvid::common::structures::IStart {
 public:
  // Loads WalletSaveData (a new record is kept in memory until the first change) and subscribes
  // the emptying of the daily shop counters to PlayerManager::DailyResetAction.
  void OnStart() override;

  // Local time of the last daily reset.
  const engine::DateTime& GetLastDateTime() const { return data.lastDailyTime; }
  // Sets the last daily reset to `time` (both forms) and saves the record.
  void SetLastDateTime(const engine::DateTime& time);

  WalletSaveData data;

 private:
  void OnDailyReset(MsgData& msg);
};

}  // namespace vornel
