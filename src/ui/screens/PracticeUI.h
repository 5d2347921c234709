#pragma once

#include <vector>

#include "ui/core/BoundUI.h"

namespace vornel {

// The practice ground's door in the lobby: the enemy to face (every monster of the chapters'
// waves, in table order) and the one blow it uses (its own attack skills, or all of them),
// and the start button. Practice costs no stamina.
//   Frame/Panel/Enemy/Btn, Skill/Btn (cycle buttons), StartBtn, CloseBtn
class PracticeUI : public BoundUI {
 public:
  void Awake() override;
  void OnOpen() override;
  void Refresh() override;

  // The choices on offer (MonsterCfg ids; SkillCfg ids of the chosen one, 0 first for all).
  const std::vector<int>& Enemies() const { return m_enemies; }
  const std::vector<int>& Skills() const { return m_skills; }
  int Enemy() const;
  int Skill() const;
  // Starts the practice fight with the current choice.
  void OnClickStart();

 private:
  void ListSkills();

  std::vector<int> m_enemies;
  std::vector<int> m_skills;
  std::size_t m_enemy = 0;
  std::size_t m_skill = 0;
};

}  // namespace vornel
