#pragma once

#include "battle/BaseBattleLogic.h"
#include "core/ObjectRef.h"
#include "data/config/CampaignConfigs.h"

namespace vornel {

class UnitSystem;

// The practice ground: one wave against a chosen enemy that never ends. Neither fighter can
// die (a death is refused and the health restored), the wave pays no gold, experience or
// drops and plays no dialogue, and nothing is stored. The enemy uses only the chosen skill;
// the early/late label and its tally show, and slow motion halves the game speed.
class PracticeBattleLogic : public BaseBattleLogic {
 public:
  static constexpr std::string_view PracticeUI = "PracticeHudUI";
  static constexpr float SlowMotion = 0.5f;

  // `home`: a wave of the enemy (its monster and look are kept, its rewards are not);
  // `skillId`: the only SkillCfg the enemy uses (0: all of its own).
  PracticeBattleLogic(const WaveCfg& home, int skillId);

  // The base's screens, then the practice panel.
  LoadSteps OnLoad() override;
  void OnDestroy() override;
  // Narrows the enemy's skills once it stands, and watches for deaths.
  void OnUpdate(float deltaTime) override;

  const WaveCfg* GetCurrentWave() const override { return &m_wave; }
  // Never reached by a death; a give-up leaves the ground.
  void GameOver(bool isWin) override;
  bool IsPractice() const override { return true; }

  int SkillId() const { return m_skillId; }
  // Halves the game speed (on top of the player's own) while on.
  void SetSlowMotion(bool on);
  bool IsSlowMotion() const { return m_slow; }
  // Back to the lobby.
  void Leave();

  // "DeadAction" validate observer: no one dies here.
  void OnDeadValidate(int sender, ObjectRef payload);

 private:
  void Observe(bool on);

  WaveCfg m_wave;
  int m_skillId = 0;
  bool m_slow = false;
  bool m_enemyNarrowed = false;
  UnitSystem* m_units = nullptr;
  bool m_observing = false;
};

}  // namespace vornel
