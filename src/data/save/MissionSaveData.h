#pragma once

#include "data/save/MissionTimingData.h"
#include "data/save/SaveData.h"
#include "data/save/SerializedDict.h"

namespace vornel {

// Timing state of the timed missions.
struct MissionSaveData : SaveData {
  SerializedMissionData missionDic;  // mission id -> timing

  template <typename B>
  void Bind(B& b) {
    SaveData::Bind(b);
    b("missionDic", missionDic);
  }

  bool operator==(const MissionSaveData&) const = default;
};

}  // namespace vornel
