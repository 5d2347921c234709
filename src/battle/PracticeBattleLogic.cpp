/*
 * Runs an endless fight on a private copy of a wave, stripped of rewards and dialogue. The unit
 * system and the enemy are looked up during updates because either may still be absent at the
 * first one, so the lookup repeats until the death observer is attached and the skill list is cut.
 * From then on the observer vetoes deaths while they are validated, and OnDestroy detaches it
 * before the base is torn down.
 */
#include "battle/PracticeBattleLogic.h"

#include "battle/BattleManager.h"
#include "battle/WorldSystem.h"
#include "battle/actions/Action.h"
#include "battle/actions/DeadAction.h"
#include "battle/input/TimingSettings.h"
#include "battle/units/Role.h"
#include "battle/units/UnitSystem.h"
#include "core/IContainer.h"
#include "engine/services/Time.h"

namespace vornel {

using marrowKite::battle::ActionHelper;
using marrowKite::battle::DeadAction;

PracticeBattleLogic::PracticeBattleLogic(const WaveCfg& home, int skillId)
    : m_wave(home), m_skillId(skillId) {
  m_wave.Gold.assign(2, 0);
  m_wave.Exp = 0;
  m_wave.DropList.clear();
  m_wave.DropCount.assign(2, 0);
  m_wave.EventPool.clear();
  m_wave.StartD = 0;
  m_wave.DeadD = 0;
  m_wave.EndD = 0;
  m_wave.OtherD.clear();
}

LoadSteps PracticeBattleLogic::OnLoad() {
  co_yield BaseBattleLogic::OnLoad();
  OpenScreen(PracticeUI);
  co_yield nullptr;
}

void PracticeBattleLogic::OnDestroy() {
  Observe(false);
  BaseBattleLogic::OnDestroy();
  CloseScreen(PracticeUI);
}

void PracticeBattleLogic::Observe(bool on) {
  // Safe to ask for on each update: m_observing changes only once the dispatcher was reached, so
  // the handler is not registered twice.
  if (on == m_observing) return;
  if (m_units == nullptr || m_units->Dispatcher() == nullptr) return;
  const corvid::AI::NotificationHandler handler(this, &PracticeBattleLogic::OnDeadValidate);
  if (on) {
    m_units->Dispatcher()->AddObserver(handler, ActionHelper<DeadAction>::Validate());
  } else {
    m_units->Dispatcher()->RemoveObserver(handler, ActionHelper<DeadAction>::Validate());
  }
  m_observing = on;
}

void PracticeBattleLogic::OnUpdate(float deltaTime) {
  (void)deltaTime;
  if (Container() == nullptr) return;
  if (m_units == nullptr) m_units = Container()->GetAspect<UnitSystem>();
  Observe(true);
  // Narrowing happens once; skill 0 leaves the enemy's own list alone.
  if (m_enemyNarrowed || m_skillId == 0) return;
  const auto* world = Container()->GetAspect<WorldSystem>();
  if (Role* enemy = world != nullptr ? world->EnemyRole() : nullptr) {
    enemy->AttackSkillList.assign(1, m_skillId);
    m_enemyNarrowed = true;
  }
}

void PracticeBattleLogic::OnDeadValidate(int sender, ObjectRef payload) {
  (void)sender;
  auto* dead = payload.Get<DeadAction>();
  if (dead == nullptr || m_units == nullptr) return;
  // Clearing verified refuses the death; the health is written back because the role would
  // otherwise stay at the value that led here.
  dead->verified = false;
  if (Role* role = m_units->GetRoleByID(dead->sourceUID)) {
    Propertys& properties = role->Properties();
    properties.SetDynamicProperty(PropertyTypes::Health_Point,
                                  properties.GetProperty(PropertyTypes::Health_Point));
  }
}

void PracticeBattleLogic::GameOver(bool isWin) {
  (void)isWin;
  Leave();
}

void PracticeBattleLogic::SetSlowMotion(bool on) {
  m_slow = on;
  // 100 percent gives 1.0, or 0.5 in slow motion; 150 percent gives 1.5 or 0.75.
  const float speed = static_cast<float>(TimingSettings::Current().gameSpeedPercent) / 100.0f;
  engine::Time::SetTimeScale(on ? speed * SlowMotion : speed);
}

void PracticeBattleLogic::Leave() {
  BattleManager::Instance().ExitBattle();
}

}  // namespace vornel
