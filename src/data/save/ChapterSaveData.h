#pragma once

#include <vector>

#include "data/save/SaveData.h"
#include "data/save/SerializedDict.h"

namespace vornel {

// Chapter progress.
struct ChapterSaveData : SaveData {
  bool IsNewer = true;           // the opening story has not been played yet
  bool HasJudge = false;         // the rating prompt after the first win has been shown
  int LastPassChapterId = 0;     // highest chapter passed on Normal
  int GuideStep = 0;             // battle tutorial progress; 0 = not shown
  std::vector<int> HardPass;     // chapters passed on Hard
  std::vector<int> ReachedRole;  // role ids met as enemies
  SerializedInt2Int KillList;    // monster id -> kills

  template <typename B>
  void Bind(B& b) {
    SaveData::Bind(b);
    b("IsNewer", IsNewer);
    b("HasJudge", HasJudge);
    b("LastPassChapterId", LastPassChapterId);
    b("GuideStep", GuideStep);
    b("HardPass", HardPass);
    b("ReachedRole", ReachedRole);
    b("KillList", KillList);
  }

  bool operator==(const ChapterSaveData&) const = default;
};

}  // namespace vornel
