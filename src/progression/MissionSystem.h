#pragma once

#include <cstdint>

#include "core/Aspect.h"
#include "core/IStart.h"
#include "data/save/MissionSaveData.h"

namespace vornel {

class MissionCfg;

// Timed missions on the real-time clock: one timing record per mission ever started. A run is
// started, waited out and collected; after the last run of a cycle the mission cools down, then
// a new cycle starts. Missions never reset by day.
class MissionSystem : public corvid::common::container::Aspect,
                      public corvid::common::structures::IStart {
 public:
  // What the mission screen shows for a mission.
  // Locked: the next press would start a run, but the mission's chapter is not cleared yet.
  enum class MissionState { NotStarted, Running, Ready, Cooling, CooledDown, Locked };
  struct MissionView {
    MissionState state = MissionState::NotStarted;
    std::int64_t elapsed = 0;  // seconds since the run or cooling began (0 when not started)
    std::int64_t total = 0;    // Time or CDTime, seconds
    bool buttonOffered = true;
  };

  // Loads the timing records (a new record stays in memory until the first mission starts).
  void OnStart() override;

  // The mission button: starts run 1, collects a run (gold and fragments) and starts the next
  // one or the cooling, or starts a new cycle after cooling. Saves; sends
  // CALLBACK_FRESH_MISSION_ITEM (arg1 id), then FRESH_REDPOINT_MISSION. Does not look at the
  // clock itself: the screen offers the button only when the state allows it. Starting a run
  // or a cycle of a locked mission is refused with the INFO_SEND_POPINFO tip 131086 and changes
  // nothing; a run already under way is still collected.
  void SaveMissionData(const MissionCfg& cfg);
  // The highest Normal chapter cleared has reached the mission's UnlockChapter.
  bool IsUnlocked(const MissionCfg& cfg) const;
  // Value1[0] + uniform [0, Value1[1]) gold with the notice; nothing with fewer than 2 values.
  void GetRandomGlod(const MissionCfg& cfg);
  // Value2 uniform draws from ItemType2, granted per drawn id with one notice each.
  void GetRandomEquip(const MissionCfg& cfg);
  // Now in whole seconds since 1970-01-01 00:00 UTC, rounded to the nearest second.
  static std::int64_t GetTimeStamp();
  MissionSaveData& GetMissionSave() { return data; }

  // The state of a mission now, without sending anything.
  MissionView GetMissionState(const MissionCfg& cfg) const;
  // The same, as the screen evaluates an item: also sends FRESH_REDPOINT_MISSION.
  MissionView Evaluate(const MissionCfg& cfg) const;
  // The lobby red dot: some stored run can be collected.
  bool HasRedPoint() const;

  MissionSaveData data;
};

}  // namespace vornel
