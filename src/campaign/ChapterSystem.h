#pragma once

#include <memory>

#include "core/Aspect.h"
#include "core/IStart.h"
#include "data/save/ChapterCacheData.h"
#include "data/save/ChapterSaveData.h"

namespace vornel {

// Chapter progress and the run in progress. So far: loading both records and the new-player
// flag the boot reads; the chapter rules come with the chapter screens.
class ChapterSystem : public corvid::common::container::Aspect,
                      public corvid::common::structures::IStart {
 public:
  // Loads ChapterSaveData (a new one is saved at once), then the run cache when a file exists.
  // A cache whose ChapterId names no chapter is forgotten and its file deleted, with a log line.
  void OnStart() override;

  // The player has not played the opening story yet.
  bool IsNewer() const { return data.IsNewer; }

  ChapterSaveData data;
  // Null when no run is in progress. Shared with the battle that resumes it.
  std::shared_ptr<ChapterCacheData> cacheData;
};

}  // namespace vornel
