#include "progression/WalletSystem.h"

#include "app/PlayerManager.h"
#include "core/MsgHandler.h"
#include "progression/LoadRecord.h"

namespace vornel {

void WalletSystem::OnStart() {
  bool created = false;
  // Loading rebuilds both date-times from their arrays (WalletSaveData::OnAfterLoad).
  data = LoadRecord<WalletSaveData>(created);
  PlayerManager::Instance().DailyResetAction.Add(MsgHandler(this, &WalletSystem::OnDailyReset));
}

void WalletSystem::SetLastDateTime(const engine::DateTime& time) {
  data.lastDailyTime = time;
  data.LastDates = WalletSaveData::ToDates(time);
  GameDataManager::Instance().Save(data);
}

// Saved by the SetLastDateTime call that follows every reset.
void WalletSystem::OnDailyReset(MsgData& msg) {
  (void)msg;
  data.ShopDailyRecord.Clear();
}

}  // namespace vornel
