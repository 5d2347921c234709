/*
 * Links the practice panel to the running practice fight, which is looked up anew at each use
 * instead of being stored.
 */
#include "ui/screens/PracticeHudUI.h"

#include "battle/BattleManager.h"
#include "battle/PracticeBattleLogic.h"
#include "engine/ui/Toggle.h"

namespace vornel {

// The cast gives null when the current battle logic is not a practice one, so callers must check.
PracticeBattleLogic* PracticeHudUI::Practice() {
  return dynamic_cast<PracticeBattleLogic*>(BattleManager::Instance().BattleLogic());
}

void PracticeHudUI::Awake() {
  BoundUI::Awake();
  OnToggle("slowToggle", [this](bool on) {
    // Changes count only between OnOpen and OnClose; OnOpen first sets the switch to the fight's
    // present state and only then lets it react.
    if (!m_reacting) return;
    if (PracticeBattleLogic* practice = Practice()) practice->SetSlowMotion(on);
  });
  OnClick("leaveBtn", [] {
    if (PracticeBattleLogic* practice = Practice()) practice->Leave();
  });
}

void PracticeHudUI::OnOpen() {
  const PracticeBattleLogic* practice = Practice();
  if (auto* toggle = Ref<engine::Toggle>("slowToggle")) {
    toggle->SetIsOn(practice != nullptr && practice->IsSlowMotion(), false);
  }
  m_reacting = true;
}

void PracticeHudUI::OnClose() {
  m_reacting = false;
}

}  // namespace vornel
