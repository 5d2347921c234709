#pragma once

#include <functional>
#include <vector>

#include "app/DelayExecuteData.h"
#include "core/Manager.h"

namespace vornel {

// Delayed actions, ticked once per rendered frame by the root behaviour.
class ClockManager : public Manager<ClockManager> {
  friend class Singleton<ClockManager>;

 public:
  // Appends an action to run once `dealyTime` seconds of frame time have passed. An entry fires
  // on the first update after its remaining time has gone below zero, so a delay of 0 fires on
  // the second update after it was added.
  void DelayExecute(float dealyTime, std::function<void()> action);

  // Walks the list from the front: an entry whose time is negative runs its action (if any)
  // and is replaced by the last entry, and the same index is examined again; any other entry
  // has the frame time subtracted. Actions may add entries (they join the walk's end).
  void OnUpdate();

  // Time since launch and the last frame's duration, in seconds.
  static float CurrentTime();
  static float DeltaTime();

  const std::vector<DelayExecuteData>& Entries() const { return m_DelayExecuteDataList; }

 private:
  ClockManager() = default;

  std::vector<DelayExecuteData> m_DelayExecuteDataList;
};

}  // namespace vornel
