#pragma once

#include <string_view>

#include "core/TypeName.h"
#include "data/save/BackPackSaveData.h"
#include "data/save/ChapterCacheData.h"
#include "data/save/ChapterSaveData.h"
#include "data/save/CharacterSaveData.h"
#include "data/save/DramaSaveData.h"
#include "data/save/EquipmentSaveData.h"
#include "data/save/GemsSaveData.h"
#include "data/save/MissionSaveData.h"
#include "data/save/PlayerSaveData.h"
#include "data/save/TrainingSaveData.h"
#include "data/save/WalletSaveData.h"

namespace vornel {

template <typename... T>
struct SaveRecordList {
  // Calls f.template operator()<T>() for each record type, in list order.
  template <typename F>
  static void ForEach(F&& f) {
    (f.template operator()<T>(), ...);
  }
};

// Every record type that has a save file.
using AllSaveRecords =
    SaveRecordList<PlayerSaveData, WalletSaveData, CharacterSaveData, EquipmentSaveData,
                   BackPackSaveData, ChapterSaveData, ChapterCacheData, TrainingSaveData,
                   MissionSaveData, GemsSaveData, DramaSaveData>;

}  // namespace vornel
