/*
 * Keeps the two wallet clocks in step with the six-number arrays that are saved for them. The
 * constructor fills both forms from the current time, and OnAfterLoad rebuilds the clocks from the
 * arrays. SaveRepairs::Current() decides there whether a bad date throws or is replaced.
 */
#include "data/save/WalletSaveData.h"

#include <chrono>
#include <string>

#include "data/save/SaveFields.h"

namespace vornel {

WalletSaveData::WalletSaveData() {
  // One reading serves all four members, so the clocks and arrays cannot start a second apart.
  const engine::DateTime now = engine::Clock::LocalNow();
  lastStaminaRecoverTime = now;
  lastDailyTime = now;
  Dates = ToDates(now);
  LastDates = ToDates(now);
}

WalletSaveData::Dates6 WalletSaveData::ToDates(const engine::DateTime& time) {
  return {time.year, time.month, time.day, time.hour, time.minute, time.second};
}

engine::DateTime WalletSaveData::FromDates(const Dates6& d, const char* field) {
  using namespace std::chrono;
  const year_month_day date{year{d[0]}, month{static_cast<unsigned>(d[1])},
                            day{static_cast<unsigned>(d[2])}};
  // date.ok() knows month lengths: 2023,2,29 fails and 2024,2,29 passes. Seconds end at 59, so a
  // leap second is refused.
  const bool valid = d[0] >= 1 && d[0] <= 9999 && d[1] >= 1 && d[2] >= 1 && date.ok() &&
                     d[3] >= 0 && d[3] <= 23 && d[4] >= 0 && d[4] <= 59 && d[5] >= 0 && d[5] <= 59;
  if (!valid) {
    std::string text;
    for (int v : d) text += (text.empty() ? "" : ",") + std::to_string(v);
    throw SaveFieldError(std::string("WalletSaveData.") + field + ": [" + text +
                         "] is not a valid date and time");
  }
  return engine::DateTime{d[0], d[1], d[2], d[3], d[4], d[5], 0};
}

namespace {

// A tolerant read (SaveRepairs) gives an impossible date the fresh value, now; a strict one
// throws.
engine::DateTime RebuildClock(WalletSaveData::Dates6& dates, const char* field) {
  SaveRepairs* repairs = SaveRepairs::Current();
  if (repairs == nullptr) return WalletSaveData::FromDates(dates, field);
  try {
    return WalletSaveData::FromDates(dates, field);
  } catch (const SaveFieldError& e) {
    repairs->NoteLoss(std::string(e.what()) + "; it takes its fresh value");
    const engine::DateTime now = engine::Clock::LocalNow();
    // The array is replaced too, so the next save does not carry the bad date again.
    dates = WalletSaveData::ToDates(now);
    return WalletSaveData::FromDates(dates, field);
  }
}

}  // namespace

void WalletSaveData::OnAfterLoad() {
  lastStaminaRecoverTime = RebuildClock(Dates, "Dates");
  lastDailyTime = RebuildClock(LastDates, "LastDates");
}

}  // namespace vornel
