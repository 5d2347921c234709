/*
 * Counts delayed actions down by the frame time and runs each one once. The list is unsorted, and
 * actions due in the same frame run in list order, which removals can change.
 */
#include "app/ClockManager.h"

#include <utility>

#include "engine/services/Time.h"

namespace vornel {

void ClockManager::DelayExecute(float dealyTime, std::function<void()> action) {
  m_DelayExecuteDataList.push_back(DelayExecuteData{dealyTime, std::move(action)});
}

void ClockManager::OnUpdate() {
  const float delta = DeltaTime();
  std::size_t i = 0;
  while (i < m_DelayExecuteDataList.size()) {
    DelayExecuteData& entry = m_DelayExecuteDataList[i];
    if (entry.dealyTime >= 0.0f) {
      entry.dealyTime -= delta;
      ++i;
      continue;
    }
    // Taken out before it runs: the action may add entries, which can move the list.
    std::function<void()> action = std::move(entry.action);
    // The last entry fills the gap and i stays put, so that entry is still examined in this
    // update.
    m_DelayExecuteDataList[i] = std::move(m_DelayExecuteDataList.back());
    m_DelayExecuteDataList.pop_back();
    if (action) action();
  }
}

float ClockManager::CurrentTime() {
  return static_cast<float>(engine::Time::TimeSinceLaunch());
}

float ClockManager::DeltaTime() {
  return engine::Time::DeltaTime();
}

}  // namespace vornel
