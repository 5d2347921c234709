#pragma once

#include <vector>

#include "engine/scene/Behaviour.h"
#include "ui/core/BoundUI.h"

namespace vornel {

class MissionCfg;
class MsgData;

// One mission of the list: its rewards, its state (not started, running, ready, cooling, cooled
// down) with a time line counting up each second, and the button the state offers; a locked
// mission names the chapter that opens it on the time line and offers no button.
class MissionUIItem : public engine::Behaviour {
 public:
  void SetUp(const MissionCfg& cfg);
  // Re-reads the state from the stored timestamps (also when the game comes back).
  void Evaluate();
  int Count() const { return m_count; }

 protected:
  void Update() override;

 private:
  void ShowTime();
  const MissionCfg* m_cfg = nullptr;
  int m_count = 0;   // seconds shown
  int m_total = 0;   // seconds the shown period lasts
  int m_stateText = 0;
  bool m_counting = false;
  float m_clock = 0.0f;
};

// The mission tab: every mission in table order, rebuilt whenever one changes.
class MissionUI : public BoundUI {
 public:
  static constexpr const char* kMissionItem = "System/UI/Items/MissionItem";

  void OnOpen() override;
  void OnClose() override;
  void Refresh() override;

 private:
  void OnFreshItem(MsgData&) { Refresh(); }
  std::vector<engine::GameObject*> m_items;
};

}  // namespace vornel
