/*
 * Carries a role's notifications to the bar that displays them. CreateLifeBar subscribes, finds or
 * adds a bar and pushes the current values; from then on the handlers read the owner or the
 * payload and call the bar's setters. DestroyLifeBar undoes this, and checks through the battle's
 * unit system that the owner is still there before touching it. m_floating records whether the bar
 * was added as a floating item and so has to be removed here. A role without a bar is allowed: the
 * handlers then do nothing.
 */
#include "presentation/LifeBar.h"

#include <string>

#include "battle/BaseBattleLogic.h"
#include "battle/units/PropertyTypeExtensions.h"
#include "battle/units/Role.h"
#include "battle/units/UnitExtensions.h"
#include "battle/units/UnitSystem.h"
#include "campaign/LevelEventSystem.h"
#include "core/IContainer.h"
#include "core/MsgData.h"
#include "core/MsgDefine.h"
#include "core/MsgHandler.h"
#include "core/MsgManager.h"
#include "data/config/BattleConfigs.h"
#include "data/config/CampaignConfigs.h"
#include "data/config/ConfigManager.h"
#include "data/text/TextManager.h"
#include "engine/Log.h"
#include "presentation/BattleInfoUI.h"
#include "presentation/EffectPath.h"
#include "presentation/EffectSystem.h"
#include "presentation/HPBarInfoPlayer.h"
#include "ui/core/UIManager.h"

namespace vornel {

namespace {

using corvid::AI::NotificationHandler;

constexpr std::string_view kBattleStateUI = "BattleStateUI";

std::string_view HpKey() {
  return PropertyTypeExtensions::DynamicChangeMsg(PropertyTypes::Health_Point);
}
std::string_view PoiseKey() {
  return PropertyTypeExtensions::DynamicChangeMsg(PropertyTypes::Poise_Point);
}

}  // namespace

// UID and camp are copied so that they can still be read when the owner may be gone, and so that
// subscribing and unsubscribing take the same player or enemy branch.
LifeBar::LifeBar(Role& owner, const corvid::common::container::IContainer* battle)
    : m_owner(owner), m_uid(owner.UID), m_isPlayer(owner.Camp == Camp::player), m_battle(battle) {}

// Leaves the owner's own observers in place; taking those off is up to DestroyLifeBar, while the
// owner is still registered. After DestroyLifeBar both steps here find nothing to do.
LifeBar::~LifeBar() {
  // The battle may be coming down around us: only what lives outside it is undone here.
  ObserveBus(false);
  RemoveBar();
}

bool LifeBar::OwnerRegistered() const {
  const UnitSystem* units = m_battle != nullptr ? m_battle->GetAspect<UnitSystem>() : nullptr;
  // Compares addresses only, using the copied id. Another unit registered under the same UID does
  // not match, so it is not mistaken for the owner.
  return units != nullptr && units->GetEntityByID(m_uid) == static_cast<const Unit*>(&m_owner);
}

void LifeBar::Observe(bool on) {
  // Subscribing needs a live owner, and the caller vouches for that. Unsubscribing goes through
  // the owner too, so it is skipped once the owner is no longer registered; the bus part below
  // does not depend on the owner.
  if (on || OwnerRegistered()) ObserveUnit(on);
  m_observing = on;
  ObserveBus(on);
}

void LifeBar::ObserveUnit(bool on) {
  const bool player = m_isPlayer;
  // One list serves both directions, so a notification added below is also removed. The handler is
  // rebuilt from the same object and method each time, which is what identifies it for removal.
  const auto unit = [&](std::string_view key, void (LifeBar::*method)(int, ObjectRef)) {
    const NotificationHandler handler(this, method);
    if (on) {
      UnitExtensions::AddLocalObserver(m_owner, key, handler);
    } else {
      UnitExtensions::RemoveLocalObserver(m_owner, key, handler);
    }
  };
  unit(HpKey(), &LifeBar::OnHpChange);
  unit(PoiseKey(), &LifeBar::OnPoiseChange);
  if (!player) unit(MsgDefine::MSG_AI_ATTACK_DELAY, &LifeBar::OnAttackDelay);
  unit(MsgDefine::MSG_STUN_DELAY, &LifeBar::OnStunDelay);
  unit(MsgDefine::BATTLE_ROLE_ON_STUN, &LifeBar::OnStun);
}

void LifeBar::ObserveBus(bool on) {
  // Lets DestroyLifeBar and the destructor both switch off without removing the observers twice.
  if (on == m_busObserving) return;
  m_busObserving = on;
  // Only the player's bar shows experience and level. When switching off, a bus that is already
  // gone is left alone.
  if (m_isPlayer && (on || MsgManager::HasInstance())) {
    MsgManager& bus = MsgManager::Instance();
    if (on) {
      bus.AddObserver(MsgDefine::CALLBACK_FRESH_EXP, MsgHandler(this, &LifeBar::ExpMsg));
      bus.AddObserver(MsgDefine::BATTLE_LEVEL_UP, MsgHandler(this, &LifeBar::LvMsg));
    } else {
      bus.RemoveObserver(MsgDefine::CALLBACK_FRESH_EXP, MsgHandler(this, &LifeBar::ExpMsg));
      bus.RemoveObserver(MsgDefine::BATTLE_LEVEL_UP, MsgHandler(this, &LifeBar::LvMsg));
    }
  }
}

HPBarInfoPlayer* LifeBar::FixedPlayerBar() const {
  UIBase* screen = UIManager::HasInstance() ? UIManager::Instance().GetUI(kBattleStateUI) : nullptr;
  return screen != nullptr ? screen->GetGameObject().GetComponentInChildren<HPBarInfoPlayer>(true)
                           : nullptr;
}

std::string LifeBar::EnemyName() const {
  // Stays 0 when there is no battle logic or no current wave; the title then depends on what
  // MonsterTypeName gives for 0, and a result of 0 means no title.
  int waveType = 0;
  if (auto* logic = m_battle != nullptr ? dynamic_cast<BaseBattleLogic*>(m_battle->FindAspect(
                                              BaseBattleLogic::AspectKey))
                                        : nullptr) {
    if (const WaveCfg* wave = logic->GetCurrentWave()) waveType = static_cast<int>(wave->Type);
  }
  std::string name;
  if (const int typeName = EffectPath::MonsterTypeName(waveType); typeName != 0) {
    name = TextManager::GetText(typeName);
  }
  if (const RoleCfg* cfg = m_owner.Config()) {
    const std::string role = TextManager::GetText(cfg->Name);
    // The type's name reads as a title before the role's own ("Minion Bandit").
    if (!name.empty() && !role.empty() && name.back() != ' ') name += ' ';
    name += role;
  }
  return name;
}

void LifeBar::CreateLifeBar() {
  // Unit notifications that arrive before a bar is chosen find an empty handle and are dropped;
  // the two calls at the end then show the current state.
  Observe(true);
  const bool player = m_isPlayer;
  engine::GameObject* anchor = EffectSystem::BindPointOf(m_owner, BindPoints::point_hpbar);
  auto* info = UIManager::HasInstance() ? UIManager::Instance().GetUI<BattleInfoUI>() : nullptr;
  HPBarInfo* bar = nullptr;
  if (player) {
    HPBarInfoPlayer* fixed = FixedPlayerBar();
    // The screen's own bar is preferred. A floating one is added only when there is none, and
    // m_floating is set only if that worked.
    if (fixed == nullptr && info != nullptr) {
      fixed = dynamic_cast<HPBarInfoPlayer*>(info->AddInfo(InfoType::PlayerLifeBar, anchor, {}));
      m_floating = fixed != nullptr;
    }
    if (fixed != nullptr) {
      int level = 0;
      int perc = 0;
      auto* events = m_battle != nullptr ? m_battle->GetAspect<LevelEventSystem>() : nullptr;
      if (const ChapterCacheData* data = events != nullptr ? events->Data() : nullptr) {
        level = data->Level;
        const ChapterLevelCfg* cfg = ConfigManager::GetConfigByID<ChapterLevelCfg>(data->Level);
        // Multiplies before dividing because these are integers: 50 of 200 gives 250 thousandths,
        // whereas 50 / 200 would already be 0. A missing config or a zero requirement leaves the
        // bar empty.
        if (cfg != nullptr && cfg->Exp > 0) perc = data->Exp * 1000 / cfg->Exp;
      }
      fixed->Init(level, perc);
    }
    bar = fixed;
  } else if (info != nullptr) {
    bar = dynamic_cast<HPBarInfo*>(info->AddInfo(InfoType::EnemyLifeBar, anchor, {}));
    m_floating = bar != nullptr;
    if (bar != nullptr) bar->SetName(EnemyName());
  }
  if (bar == nullptr) engine::Log::Warn("LifeBar: role {} has no bar to show", m_owner.UID);
  // Must be stored before the two calls below, which reach the bar through this handle. They
  // replace the full health and empty poise bar set by Init with the owner's real values.
  m_lifeBarInfo = bar;
  OnHpChange(m_owner.UID, {});
  OnPoiseChange(m_owner.UID, {});
}

void LifeBar::DestroyLifeBar() {
  // A role that had no bar is still observing, so both conditions are needed to tell that nothing
  // is left to undo.
  if (!m_observing && m_lifeBarInfo.Get() == nullptr) return;
  if (m_observing) Observe(false);
  if (!m_isPlayer) engine::Log::Info("注册消息");
  RemoveBar();
}

void LifeBar::RemoveBar() {
  if (HPBarInfo* bar = m_lifeBarInfo.Get()) {
    // The fixed bar belongs to its screen; only floating bars go back to their pool.
    if (m_floating) bar->Remove();
  }
  // Dropped for a fixed bar as well, so a late handler call no longer writes to a bar this object
  // has let go.
  m_lifeBarInfo.Reset();
}

void LifeBar::OnHpChange(int sender, ObjectRef payload) {
  (void)sender;
  (void)payload;
  if (HPBarInfo* bar = m_lifeBarInfo.Get()) {
    // Reads the owner rather than the payload, which is why CreateLifeBar can call this with an
    // empty one. The dynamic property is the current value and the plain one the maximum.
    const Propertys& p = m_owner.Properties();
    bar->SetHP(p.GetDynamicProperty(PropertyTypes::Health_Point),
               p.GetProperty(PropertyTypes::Health_Point));
  }
}

void LifeBar::OnPoiseChange(int sender, ObjectRef payload) {
  (void)sender;
  (void)payload;
  if (HPBarInfo* bar = m_lifeBarInfo.Get()) {
    const Propertys& p = m_owner.Properties();
    bar->SetPoise(p.GetDynamicProperty(PropertyTypes::Poise_Point),
                  p.GetProperty(PropertyTypes::Poise_Point));
  }
}

void LifeBar::OnAttackDelay(int sender, ObjectRef payload) {
  (void)sender;
  // The delay arrives in the payload as a float; when there is none to read, the bar keeps its
  // last value.
  const float* value = payload.Get<const float>();
  if (HPBarInfo* bar = m_lifeBarInfo.Get(); bar != nullptr && value != nullptr) {
    bar->SetAttackState(*value);
  }
}

void LifeBar::OnStunDelay(int sender, ObjectRef payload) {
  (void)sender;
  const float* value = payload.Get<const float>();
  if (HPBarInfo* bar = m_lifeBarInfo.Get(); bar != nullptr && value != nullptr) {
    bar->SetStunState(*value);
  }
}

void LifeBar::OnStun(int sender, ObjectRef payload) {
  (void)sender;
  const bool* on = payload.Get<const bool>();
  if (HPBarInfo* bar = m_lifeBarInfo.Get(); bar != nullptr && on != nullptr) bar->ShowStun(*on);
}

void LifeBar::ExpMsg(MsgData& msg) {
  // The handle holds the base type, so the cast picks out a player bar and also covers having no
  // bar. arg1 is in thousandths: 250 shows as 0.25.
  if (auto* bar = dynamic_cast<HPBarInfoPlayer*>(m_lifeBarInfo.Get())) {
    bar->SetExpPerc(static_cast<float>(msg.arg1) / 1000.0f);
  }
}

void LifeBar::LvMsg(MsgData& msg) {
  if (auto* bar = dynamic_cast<HPBarInfoPlayer*>(m_lifeBarInfo.Get())) bar->SetLevel(msg.arg1);
}

}  // namespace vornel
