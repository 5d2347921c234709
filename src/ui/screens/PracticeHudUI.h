#pragma once

#include "ui/core/BoundUI.h"

namespace vornel {

class PracticeBattleLogic;

// The practice ground's panel in the fight: the slow-motion switch and the way out.
//   Frame/Panel/Slow/Switch, Frame/Panel/LeaveBtn
class PracticeHudUI : public BoundUI {
 public:
  void Awake() override;
  void OnOpen() override;
  void OnClose() override;

 private:
  static PracticeBattleLogic* Practice();
  bool m_reacting = false;
};

}  // namespace vornel
