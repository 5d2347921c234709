/*
 * Runs timed missions as a small state machine whose position is kept in the saved record of each
 * mission. SaveMissionData moves that record on and pays out, while GetMissionState works out what
 * to show by comparing the record's start stamp with the present time. Both use GetTimeStamp, so
 * stamps and elapsed times share one scale in seconds. Gold and equipment go through sibling
 * aspects, looked up at the moment of use.
 */
#include "progression/MissionSystem.h"

#include <chrono>
#include <cmath>

#include "app/CommonMethod.h"
#include "campaign/ChapterSystem.h"
#include "core/MsgDefine.h"
#include "core/MsgManager.h"
#include "data/config/ConfigManager.h"
#include "data/config/ProgressionConfigs.h"
#include "data/text/TextManager.h"
#include "data/text/TextNameToID.h"
#include "engine/services/Clock.h"
#include "engine/services/Random.h"
#include "progression/EquipmentSystem.h"
#include "progression/LoadRecord.h"
#include "progression/Siblings.h"
#include "progression/WalletSystem.h"

namespace vornel {

void MissionSystem::OnStart() {
  bool created = false;
  data = LoadRecord<MissionSaveData>(created);
}

std::int64_t MissionSystem::GetTimeStamp() {
  using namespace std::chrono;
  // Time is cut to whole milliseconds first and then rounded: 1499 ms gives 1 and 1500 ms gives 2.
  const auto ms = duration_cast<milliseconds>(engine::Clock::UtcNowPoint().time_since_epoch());
  return static_cast<std::int64_t>(std::llround(static_cast<double>(ms.count()) / 1000.0));
}

bool MissionSystem::IsUnlocked(const MissionCfg& cfg) const {
  const ChapterSystem* chapters = SiblingOf<ChapterSystem>(*this);
  const int cleared = chapters != nullptr ? chapters->data.LastPassChapterId : 0;
  return cleared >= cfg.UnlockChapter;
}

void MissionSystem::SaveMissionData(const MissionCfg& cfg) {
  MissionTimingData* record = data.missionDic.Find(cfg.ID);
  // A missing record and a cooling one both mean that this press begins a cycle, and only then
  // does the chapter lock apply.
  const bool startsRun = record == nullptr || record->isCooling;
  if (startsRun && !IsUnlocked(cfg)) {
    const std::string tip = CommonMethod::Format(TextManager::GetText(TextNameToID::UI_MissionLocked),
                                                 {std::to_string(cfg.UnlockChapter)});
    MsgManager::Instance().SendMessage(MsgDefine::INFO_SEND_POPINFO, tip, 0, "");
    return;
  }
  if (record == nullptr) {
    MissionTimingData fresh;
    fresh.id = cfg.ID;
    fresh.getNum = 1;
    fresh.isCooling = false;
    fresh.startTimeStamp = GetTimeStamp();
    data.missionDic.Add(cfg.ID, fresh);
  } else {
    // Rewards depend on the old isCooling value, so they are paid before the code below changes
    // it. A press that ends a cooling pays nothing.
    if (!record->isCooling) {
      GetRandomGlod(cfg);
      GetRandomEquip(cfg);
    }
    // With RefreshNum 3, getNum goes 1, 2, 3 over the runs; collecting the third sets it to 0 and
    // starts the cooling. The press after that raises it to 1 again.
    if (record->getNum < cfg.RefreshNum) {
      record->getNum += 1;
      record->isCooling = false;
    } else {
      record->isCooling = true;
      record->getNum = 0;
    }
    record->startTimeStamp = GetTimeStamp();
  }
  GameDataManager::Instance().Save(data);
  MsgManager::Instance().SendMessage(MsgDefine::CALLBACK_FRESH_MISSION_ITEM, cfg.ID);
  MsgManager::Instance().SendMessage(MsgDefine::FRESH_REDPOINT_MISSION);
}

void MissionSystem::GetRandomGlod(const MissionCfg& cfg) {
  if (cfg.Value1.size() < 2) return;
  // The upper bound is exclusive: Value1 of {100, 50} pays 100 to 149.
  const int gold = cfg.Value1[0] + engine::Random::Range(0, cfg.Value1[1]);
  if (WalletSystem* wallet = SiblingOf<WalletSystem>(*this)) wallet->GoldGet(gold, true);
}

void MissionSystem::GetRandomEquip(const MissionCfg& cfg) {
  if (cfg.ItemType2.empty()) return;
  // Draws are tallied by id before anything is granted, so draws of 7, 7, 9, 7 become two grants:
  // three of 7 and one of 9.
  SerializedInt2Int drawn;
  for (int i = 0; i < cfg.Value2; ++i) {
    const int pick = engine::Random::Range(0, static_cast<int>(cfg.ItemType2.size()));
    drawn[cfg.ItemType2[static_cast<std::size_t>(pick)]] += 1;
  }
  EquipmentSystem* equipment = SiblingOf<EquipmentSystem>(*this);
  if (equipment == nullptr) return;
  for (const auto& [id, count] : drawn) equipment->EquipmentFrameGet(id, count, true);
}

MissionSystem::MissionView MissionSystem::GetMissionState(const MissionCfg& cfg) const {
  MissionView view;
  const MissionTimingData* record = data.missionDic.Find(cfg.ID);
  if (record == nullptr) {
    if (!IsUnlocked(cfg)) {
      view.state = MissionState::Locked;
      view.buttonOffered = false;
    }
    return view;
  }
  view.elapsed = GetTimeStamp() - record->startTimeStamp;
  if (!record->isCooling) {
    view.total = cfg.Time;
    view.state = view.elapsed >= cfg.Time ? MissionState::Ready : MissionState::Running;
  } else {
    view.total = cfg.CDTime;
    view.state = view.elapsed >= cfg.CDTime ? MissionState::CooledDown : MissionState::Cooling;
  }
  // Only a finished cooling can turn into Locked; a running, ready or cooling mission keeps its
  // state whatever the chapter progress.
  if (view.state == MissionState::CooledDown && !IsUnlocked(cfg)) view.state = MissionState::Locked;
  view.buttonOffered = view.state == MissionState::Ready || view.state == MissionState::CooledDown;
  return view;
}

MissionSystem::MissionView MissionSystem::Evaluate(const MissionCfg& cfg) const {
  const MissionView view = GetMissionState(cfg);
  MsgManager::Instance().SendMessage(MsgDefine::FRESH_REDPOINT_MISSION);
  return view;
}

bool MissionSystem::HasRedPoint() const {
  for (const auto& [id, record] : data.missionDic) {
    // The record judges itself here, without the mission's config row.
    if (record.IsCanGet()) return true;
  }
  return false;
}

}  // namespace vornel
