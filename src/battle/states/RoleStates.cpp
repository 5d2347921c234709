/*
 * Drives a role through casting, stun and death. GlobalState answers a skill check by starting the
 * caster's current cast, which goes to ChargeState if it is held and to PrepareState if not. The
 * blow lands at the end of the wind-up, RecoverState waits out the rest of the cast, and the role
 * returns to idle. A charge without a wind-up fires on release and skips recovery. The states
 * share the cast record, so its timer runs on from one state to the next, while the stagger and
 * removal timers sit in the role's SpecialData. Presentation calls are dropped when their
 * interface is not found.
 */
#include "battle/states/RoleStates.h"

#include "battle/buffs/BaseBuff.h"
#include "battle/buffs/BuffGroup.h"
#include "battle/input/TimingSettings.h"
#include "battle/skills/SkillCaster.h"
#include "battle/skills/SkillHandler.h"
#include "battle/skills/SkillTypeExtensions.h"
#include "battle/states/BattleHooks.h"
#include "battle/units/Role.h"
#include "battle/units/UnitExtensions.h"
#include "battle/units/UnitSystem.h"
#include "core/MsgDefine.h"
#include "data/config/BattleConfigs.h"
#include "engine/Log.h"
#include "engine/anim/Animator.h"
#include "engine/services/Random.h"

#include <algorithm>
#include <string>

namespace marrowKite::battle {

using corvid::AI::MessageDispatcher;
using corvid::AI::Telegram;
using vornel::BattleHooks;
using vornel::MsgDefine;
using vornel::PropertyTypes;
using vornel::Role;

namespace {

constexpr std::string_view StunBuffGroup = "DizBuff";
// Seconds within which a repeat of the same sound id is dropped, so several roles giving one cue
// together sound it once.
constexpr float SoundGuard = 0.1f;

// Null for a role without a unit system; BattleHooks answers null for that, so Fx and Nodes need
// no check of their own.
const corvid::common::container::IContainer* BattleOf(const Role& role) {
  return role.System() != nullptr ? role.System()->Container() : nullptr;
}

vornel::IBattleFx* Fx(const Role& role) {
  return BattleHooks::Fx(BattleOf(role));
}
vornel::IStageNodes* Nodes(const Role& role) {
  return BattleHooks::StageNodes(BattleOf(role));
}

// A role that is not registered yet (its construction enters the idle state) sends nothing.
void ToAll(const Role& role, int msg, vornel::ObjectRef extra = {}) {
  if (role.System() == nullptr) return;
  vornel::UnitExtensions::DispatchMessage(role, MessageDispatcher::RECEIVER_ALL, msg, extra);
}

void ToSelf(const Role& role, int msg) {
  if (role.System() == nullptr) return;
  vornel::UnitExtensions::DispatchMessage(role, role.UID, msg);
}

std::string_view CampName(vornel::Camp camp) {
  return camp == vornel::Camp::player ? "player" : "enemy";
}

// A blow at the player lands the player's input offset later, so a tap that reaches the
// game that much late is judged against the moment the player meant (never before the
// wind-up starts).
int LandingTime(const Role& role, const vornel::SkillCastData& cast, int prepare) {
  // Only a caster off the player's side, aimed at a registered player role, is shifted. With
  // prepare 600 and an offset of 80 the blow lands at 680; an offset of -700 is clamped to 0.
  if (role.Camp == vornel::Camp::player || role.System() == nullptr) return prepare;
  const Role* target = role.System()->GetRoleByID(cast.targetUID);
  if (target == nullptr || target->Camp != vornel::Camp::player) return prepare;
  return std::max(0, prepare + vornel::TimingSettings::Current().inputOffsetMs);
}

void LogEmptySkill(const Role& role) {
  engine::Log::Error("{}的技能数据为空", CampName(role.Camp));
}

// Needs a role with a caster, as nothing is checked here; GlobalState makes sure of one before it
// starts a cast. The handler below may be null, and its callers test for it.
vornel::SkillCastData& CastOf(Role& role) {
  return role.Caster()->Current();
}

vornel::SkillHandler* HandlerOf(Role& role) {
  return role.Caster()->SkillHandler;
}

void PlaySound(const Role& role, std::string_view id) {
  if (id.empty()) return;
  if (vornel::IBattleFx* fx = Fx(role)) fx->PlayOneShot(id, SoundGuard);
}

void StartCast(Role& role, vornel::SkillCastData& cast) {
  // Set before anything else: GlobalState skips a cast with this flag, so a further skill check
  // cannot start the same cast twice.
  cast.isExpend = true;
  if (vornel::SkillHandler* handler = HandlerOf(role)) handler->OnStart();
  ToAll(role, MsgDefine::MSG_AI_SKILL_START, cast.skillCfg);
  // A held cast leaves here without moving the stage node, since the move is timed by the wind-up.
  if (cast.isCharging) {
    role.StateMachine().ChangeState(&ChargeState::Instance());
    return;
  }
  role.StateMachine().ChangeState(&PrepareState::Instance());
  if (vornel::IStageNodes* nodes = Nodes(role)) {
    const Role* target =
        role.System() != nullptr ? role.System()->GetRoleByID(cast.targetUID) : nullptr;
    // A missing target or config counts as volume 0. Volumes 400 and 500 move the node (400 + 500
    // + 100) / 1000 = 1.0 unit; with both missing it still moves 0.1.
    const int targetVolume =
        target != nullptr && target->Config() != nullptr ? target->Config()->Volume : 0;
    const int ownVolume = role.Config() != nullptr ? role.Config()->Volume : 0;
    const int prepare = cast.skillCfg != nullptr ? cast.skillCfg->PrepareTime : 0;
    // Volumes are thousandths of a unit, the node moves in units over seconds.
    nodes->MoveNode(role.Camp, static_cast<float>(targetVolume + ownVolume + 100) / 1000.0f,
                    static_cast<float>(prepare) / 1000.0f);
  }
}

}  // namespace

// Comparing addresses is enough because one BrokenState instance serves all roles.
bool IsBroken(const Role& role) {
  return role.m_stateMachine.CurrentState() == &BrokenState::Instance();
}

// The ids are those with a case in GlobalState, IdleState or ChargeState. DeadState answers true
// to every id but changes nothing, so it adds none.
bool RoleStatesReactTo(int msg) {
  switch (msg) {
    case MsgDefine::MSG_ROLE_DEAD:
    case MsgDefine::MSG_ROLE_BREAK:
    case MsgDefine::MSG_SKILL_CHECK:
    case MsgDefine::MSG_SKILL_END_CHARGE:
      return true;
    default:
      return false;
  }
}

// ---- GlobalState ----

void GlobalState::ExecuteLogic(Role* role, int deltaTime) {
  // The last step may overshoot: 10 ms left and a 16 ms frame give -6. Readers therefore test for
  // above or not above 0, never for equality.
  if (role->Special().m_staggerTimer > 0) role->Special().m_staggerTimer -= deltaTime;
}

bool GlobalState::OnMessage(Role* role, const Telegram& telegram) {
  switch (telegram.msg) {
    case MsgDefine::MSG_ROLE_DEAD:
      role->StateMachine().ChangeState(&DeadState::Instance());
      return true;
    case MsgDefine::MSG_ROLE_BREAK:
      // A second break during a stun is swallowed, so it neither restarts the stagger time nor
      // calls Stun again.
      if (IsBroken(*role)) return true;
      role->StateMachine().ChangeState(&BrokenState::Instance());
      role->Stun();
      return true;
    case MsgDefine::MSG_SKILL_CHECK: {
      // A skill check is reported as handled even when no cast starts; a staggered or broken role
      // leaves its queue untouched.
      if (role->Special().m_staggerTimer > 0 || IsBroken(*role)) return true;
      vornel::SkillCaster* caster = role->Caster();
      if (caster == nullptr || !caster->CheckSkill()) return true;
      vornel::SkillCastData& cast = caster->Current();
      if (cast.isExpend) return true;
      StartCast(*role, cast);
      return true;
    }
    default:
      return false;
  }
}

// ---- IdleState ----

void IdleState::Enter(Role* role) {
  ToSelf(*role, MsgDefine::MSG_ROLE_ENTER_IDLE);
}

bool IdleState::OnMessage(Role* role, const Telegram& telegram) {
  // A release that reaches an idle role still closes the current cast, but the telegram is
  // reported as unhandled.
  if (telegram.msg == MsgDefine::MSG_SKILL_END_CHARGE && role->Caster() != nullptr) {
    role->Caster()->EndCast(vornel::EndCastReason::normal);
  }
  return false;
}

// Presentation parameters beyond the battle's own: a model's controller that has them gets
// the wind-up's length (so the pose is held for exactly the preparation time) and a flag
// for a held skill (which fires no cast trigger, yet must show and sound its own cue).
namespace {
void SetModelFloat(Role& role, std::string_view name, float value) {
  engine::Animator* animator = role.Animator();
  if (animator != nullptr && animator->HasParameter(name)) animator->SetFloat(name, value);
}

void SetModelBool(Role& role, std::string_view name, bool value) {
  engine::Animator* animator = role.Animator();
  if (animator != nullptr && animator->HasParameter(name)) animator->SetBool(name, value);
}
}  // namespace

// ---- PrepareState ----

void PrepareState::Enter(Role* role) {
  const vornel::SkillCastData& cast = CastOf(*role);
  const vornel::SkillCfg* cfg = cast.skillCfg;
  if (cfg == nullptr) return;  // the first logic frame reports it
  const int variant = cast.Variant();
  const auto index = static_cast<std::size_t>(variant);
  SetModelFloat(*role, "PrepareTime", static_cast<float>(cfg->PrepareTime) / 1000.0f);
  if (!cfg->CastTrigger.empty()) role->SetTrigger(cfg->CastTrigger);
  // A negative Rd leaves the animator parameter alone.
  if (cfg->Rd >= 0) role->SetFloat("Rd", static_cast<float>(variant));
  if (index < cfg->CastSE.size() && !cfg->CastSE[index].empty()) {
    // The variant's entry only decides whether there is a sound; which one is drawn from the whole
    // list. An empty pick is ignored by PlaySound.
    const int pick = engine::Random::Range(0, static_cast<int>(cfg->CastSE.size()));
    PlaySound(*role, cfg->CastSE[static_cast<std::size_t>(pick)]);
  }
  // The bonus is in thousandths: 250 gives a speed of 1.25 and 0 gives 1.0. It goes to the
  // animator only; PrepareTime is not scaled by it here.
  const int speed = role->Properties().GetProperty(PropertyTypes::Attack_Speed_Plus);
  role->SetFloat("AttackSpeed", static_cast<float>(1000 + speed) / 1000.0f);
  if (index < cfg->CastVFX.size() && !cfg->CastVFX[index].empty()) {
    if (vornel::IBattleFx* fx = Fx(*role)) {
      fx->AddEffect(cfg->CastVFX[index], *role, vornel::BindPoints::point_body, true);
    }
  }
}

void PrepareState::ExecuteLogic(Role* role, int deltaTime) {
  vornel::SkillCastData& cast = CastOf(*role);
  cast.timer += deltaTime;
  if (cast.skillCfg == nullptr) {
    LogEmptySkill(*role);
    role->StateMachine().ChangeState(&IdleState::Instance());
    return;
  }
  const int prepare = cast.skillCfg->PrepareTime;
  // With PrepareTime 600 the notice goes out on the first frame whose timer is above 500; a
  // wind-up shorter than 100 ms gives it on its first frame. The input offset plays no part. The
  // flag keeps it to one notice per cast, and a cast on oneself sets the flag without sending.
  if (!cast.isAttackPrenoticed && prepare - AttackPreNoticeTime < cast.timer) {
    if (cast.targetUID != role->UID) ToAll(*role, MsgDefine::MSG_AI_ATTACK_PRENOTICE);
    cast.isAttackPrenoticed = true;
  }
  if (cast.timer >= LandingTime(*role, cast, prepare)) {
    const Role* target =
        role->System() != nullptr ? role->System()->GetRoleByID(cast.targetUID) : nullptr;
    // A target that died or left during the wind-up takes no blow, yet the caster still recovers
    // and the effect telegram still goes out.
    if (target != nullptr && target->IsAlive) {
      if (vornel::SkillHandler* handler = HandlerOf(*role)) handler->OnActive();
    }
    role->StateMachine().ChangeState(&RecoverState::Instance());
    ToAll(*role, MsgDefine::MSG_AI_ATTACK_EFFECT);
  }
}

// ---- RecoverState ----

void RecoverState::ExecuteLogic(Role* role, int deltaTime) {
  vornel::SkillCastData& cast = CastOf(*role);
  cast.timer += deltaTime;
  // The timer already holds the wind-up, so totalTime spans the whole cast: with a total of 1500
  // and a blow at 600, recovery lasts about 900 ms. A blow landing after totalTime ends recovery
  // on the next frame.
  if (cast.timer >= cast.totalTime) {
    role->StateMachine().ChangeState(&IdleState::Instance());
    role->Caster()->EndCast(vornel::EndCastReason::normal);
  }
}

// ---- ChargeState ----

void ChargeState::Enter(Role* role) {
  SetModelBool(*role, "OnCharge", true);
  // A held skill with no wind-up after it never enters the prepare state, so its cast cue
  // (trigger, sound, effect) is given here: a charge must be seen and heard while it gathers.
  // The variant's own sound is played, so the shared random source is not drawn.
  const vornel::SkillCastData& cast = CastOf(*role);
  const vornel::SkillCfg* cfg = cast.skillCfg;
  // A charge with a wind-up gets its cue from PrepareState::Enter after the release, so giving it
  // here as well would play it twice. Blocks are left out too.
  if (cfg != nullptr && cfg->PrepareTime <= 0 &&
      !vornel::SkillTypeExtensions::Contains(cfg->skillType, vornel::SkillTypes::Block)) {
    const auto index = static_cast<std::size_t>(cast.Variant());
    if (!cfg->CastTrigger.empty()) role->SetTrigger(cfg->CastTrigger);
    if (index < cfg->CastSE.size() && !cfg->CastSE[index].empty()) PlaySound(*role, cfg->CastSE[index]);
    if (index < cfg->CastVFX.size() && !cfg->CastVFX[index].empty()) {
      if (vornel::IBattleFx* fx = Fx(*role)) {
        fx->AddEffect(cfg->CastVFX[index], *role, vornel::BindPoints::point_body, true);
      }
    }
  }
  if (vornel::SkillHandler* handler = HandlerOf(*role)) handler->OnChargeStart();
}

// Undoes Enter for each way out: release, break or death. It looks the handler up through the
// caster, which is why OnMessage changes state before it calls EndCast; keep that order.
void ChargeState::Exit(Role* role) {
  SetModelBool(*role, "OnCharge", false);
  if (vornel::SkillHandler* handler = HandlerOf(*role)) handler->OnChargeEnd();
}

void ChargeState::ExecuteLogic(Role* role, int deltaTime) {
  vornel::SkillCastData& cast = CastOf(*role);
  if (cast.skillCfg == nullptr) {
    LogEmptySkill(*role);
    role->StateMachine().ChangeState(&IdleState::Instance());
    return;
  }
  // Holding time is counted apart from the cast timer, so however long the hold, a following
  // wind-up still runs its full PrepareTime.
  cast.chargeTime += deltaTime;
  if (vornel::SkillHandler* handler = HandlerOf(*role)) handler->OnCharging();
}

bool ChargeState::OnMessage(Role* role, const Telegram& telegram) {
  switch (telegram.msg) {
    case MsgDefine::MSG_SKILL_END_CHARGE: {
      const vornel::SkillCastData& cast = CastOf(*role);
      // With a wind-up, the release only starts it and PrepareState delivers the blow. Without
      // one, the skill takes effect at once and the cast ends with no recovery.
      if (cast.skillCfg != nullptr && cast.skillCfg->PrepareTime > 0) {
        role->StateMachine().ChangeState(&PrepareState::Instance());
        return true;
      }
      if (vornel::SkillHandler* handler = HandlerOf(*role)) handler->OnActive();
      ToAll(*role, MsgDefine::MSG_AI_ATTACK_EFFECT);
      role->StateMachine().ChangeState(&IdleState::Instance());
      role->Caster()->EndCast(vornel::EndCastReason::normal);
      return true;
    }
    // The same steps as in GlobalState, with the held cast also closed as interrupted; death below
    // does likewise.
    case MsgDefine::MSG_ROLE_BREAK:
      if (!IsBroken(*role)) {
        engine::Log::Info("在蓄力阶段被击破");
        role->StateMachine().ChangeState(&BrokenState::Instance());
        role->Stun();
      }
      role->Caster()->EndCast(vornel::EndCastReason::interrupt);
      return true;
    case MsgDefine::MSG_ROLE_DEAD:
      role->StateMachine().ChangeState(&DeadState::Instance());
      role->Caster()->EndCast(vornel::EndCastReason::interrupt);
      return true;
    default:
      return false;
  }
}

// ---- BrokenState ----

void BrokenState::Enter(Role* role) {
  const int breakTime = role->Config() != nullptr ? role->Config()->BreakStaggerTime : 0;
  // A BreakStaggerTime of 2000 and a delay of 500 stun for 1500 ms. A result of 0 or less, as
  // without a config, ends the stun at the next logic frame. GlobalState does the counting down.
  role->Special().m_staggerTimer =
      breakTime - role->Properties().GetProperty(PropertyTypes::Stun_Time_Delay);
  role->SetBool("OnBreak", true);
  role->SetTrigger("Break");
  ToAll(*role, MsgDefine::MSG_AI_BREAK);
  bool stunned = true;
  // The payload points to a local, so observers may read it only during the call.
  vornel::UnitExtensions::PostNotification(*role, MsgDefine::BATTLE_ROLE_ON_STUN, &stunned);
  if (vornel::IStageNodes* nodes = Nodes(*role)) {
    nodes->ReactNode(role->Camp, BreakReactDistance, BreakReactTime);
  }
  PlaySound(*role, "Hit/Hit_Break");
}

void BrokenState::ExecuteLogic(Role* role, int deltaTime) {
  (void)deltaTime;
  vornel::SpecialData& special = role->Special();
  // Put back to the full delay on every stunned frame, so the wait for poise recovery cannot run
  // out during the stun.
  special.m_poiseRecoverTimer = vornel::SpecialData::PoiseRecoverDelay;
  const int breakTime = role->Config() != nullptr ? role->Config()->BreakStaggerTime : 0;
  // A role without a stun length shows its stun as over.
  float left = breakTime > 0 ? static_cast<float>(special.m_staggerTimer) / breakTime : 0.0f;
  // The share is taken of the full break time, not the shortened stun: 1500 ms left of 2000 posts
  // 0.75.
  vornel::UnitExtensions::PostNotification(*role, MsgDefine::MSG_STUN_DELAY, &left);
  if (special.m_staggerTimer <= 0) {
    role->StateMachine().ChangeState(&IdleState::Instance());
    // Sent after the change to idle, so the poise is already refilled by Exit when the role hears
    // of it.
    ToSelf(*role, MsgDefine::MSG_ROLE_BREAK_END);
  }
}

void BrokenState::Exit(Role* role) {
  role->SetBool("OnBreak", false);
  vornel::Propertys& p = role->Properties();
  // Refills the current poise to the property's value however the stun ends, death included.
  p.SetDynamicProperty(PropertyTypes::Poise_Point, p.GetProperty(PropertyTypes::Poise_Point));
  bool stunned = false;
  vornel::UnitExtensions::PostNotification(*role, MsgDefine::BATTLE_ROLE_ON_STUN, &stunned);
  if (role->Buffs() != nullptr) {
    if (BaseBuff* stun = role->Buffs()->GetBuffByGroup(StunBuffGroup)) stun->Clear(false);
  }
}

// ---- DeadState ----

void DeadState::Enter(Role* role) {
  // Cleared first, so the wave flow and others called below already find the role dead.
  role->IsAlive = false;
  role->SetTrigger("Dead");
  role->SetBool("OnDead", true);
  role->Special().m_deadReapTimer = DeadReapTime;
  vornel::IBattleFx* fx = Fx(*role);
  if (fx != nullptr) fx->DestroyLifeBar(*role);
  if (vornel::IWorldRoles* world = BattleHooks::World(BattleOf(*role))) world->OnRoleDead(*role);
  if (vornel::IStageNodes* nodes = Nodes(*role)) nodes->ReactNode(role->Camp, 1.3f, 0.3f);
  if (fx != nullptr) {
    for (vornel::BindPoints point :
         {vornel::BindPoints::point_block, vornel::BindPoints::point_body,
          vornel::BindPoints::point_hpbar, vornel::BindPoints::point_node}) {
      fx->DetachAll(*role, point);
    }
  }
}

void DeadState::ExecuteLogic(Role* role, int deltaTime) {
  vornel::SpecialData& special = role->Special();
  special.m_deadReapTimer -= deltaTime;
  // The timer keeps falling below 0, so removal is asked again each frame while the role is still
  // updated. In 16 ms frames the first request comes on frame 94 (1504 ms). The role is not
  // touched after the call, as it may be gone.
  if (special.m_deadReapTimer <= 0) {
    if (vornel::IWorldRoles* world = BattleHooks::World(BattleOf(*role))) {
      world->RemoveRole(role->UID);
    }
  }
}

bool DeadState::OnMessage(Role* role, const Telegram& telegram) {
  (void)role;
  (void)telegram;
  // Reports every telegram as handled without acting on it, a second death or a skill check
  // included.
  return true;
}

}  // namespace marrowKite::battle
