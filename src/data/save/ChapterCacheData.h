#pragma once

#include <cstdint>
#include <vector>

#include "data/save/PropertyValue.h"
#include "data/save/SaveData.h"
#include "data/save/SerializedDict.h"
#include "data/save/eChapterDif.h"

namespace vornel {

// The run in progress. On disk only while a run is going on.
struct ChapterCacheData : SaveData {
  int ChapterId = 0;
  int Wave = 0;                           // index of the current wave
  SerializedInt2PropertyValue Propertys;  // per-run property record (kept empty)
  int Gold = 0;                           // gold collected in this run
  SerializedInt2Int EquipmentFrames;      // equipment id -> fragments collected
  SerializedInt2Int WaveDialogues;        // wave index -> chapter event id
  std::vector<int> Passives;              // passive skills taken, in order
  int Exp = 0;
  int Level = 0;        // run level, 0..10
  int RestartTime = 3;  // revivals left
  eChapterDif dif = eChapterDif::Normal;
  int BuffRestartTime = 1;  // spare revival counter
  int hp = 0;               // hit points to restore; 0 = none
  int poise = 0;            // poise to restore with hp
  // The run's random seed: each battle of the run seeds the shared source with it, so a
  // battle can be played again exactly. 0: not drawn yet (drawn when its battle starts).
  std::uint32_t Seed = 0;
  // A part of the run was played with an assist that makes it easier (a slower game or a
  // wider perfect-block window); shown on the result screen.
  bool Assisted = false;

  ChapterCacheData() = default;
  // A fresh run of the given chapter.
  explicit ChapterCacheData(int chapterId) : ChapterId(chapterId) {}

  template <typename B>
  void Bind(B& b) {
    SaveData::Bind(b);
    b("ChapterId", ChapterId);
    b("Wave", Wave);
    b("Propertys", Propertys);
    b("Gold", Gold);
    b("EquipmentFrames", EquipmentFrames);
    b("WaveDialogues", WaveDialogues);
    b("Passives", Passives);
    b("Exp", Exp);
    b("Level", Level);
    b("RestartTime", RestartTime);
    b("dif", dif);
    b("BuffRestartTime", BuffRestartTime);
    b("hp", hp);
    b("poise", poise);
    b("Seed", Seed);
    b("Assisted", Assisted);
  }

  bool operator==(const ChapterCacheData&) const = default;
};

}  // namespace vornel
