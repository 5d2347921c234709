/*
 * Ties a fighter's parts together and passes each logic tick, message and skill request on to
 * them. The constructor reads the config and queues the starting properties; SetupModel later adds
 * the body, life bar and observers, and DestroyModel takes them away again. UpdateLogic runs the
 * parts in a fixed order, and their property changes stay pending until LateUpdateLogic commits
 * them. The model and animator are held through handles that are checked at each use, so a role
 * without a body still runs its logic.
 */
#include "battle/units/Role.h"

#include "battle/units/ModelMaterial.h"

#include "battle/BattleManager.h"
#include "battle/buffs/BaseBuff.h"
#include "battle/buffs/BuffGroup.h"
#include "battle/skills/PassiveSkills.h"
#include "battle/skills/SkillCaster.h"
#include "battle/skills/SkillTypeExtensions.h"
#include "battle/states/BattleHooks.h"
#include "battle/states/RoleStates.h"
#include "battle/units/IRoleBrain.h"
#include "battle/units/UnitSystem.h"
#include "data/assets/ResourceManager.h"
#include "data/config/BattleConfigs.h"
#include "data/config/ConfigManager.h"
#include "data/config/ProgressionConfigs.h"
#include "engine/Log.h"
#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "math/LogicGameObject.h"

namespace vornel {

namespace {

constexpr int kBasePoise = 1000;
constexpr int kBaseCriticalDamage = 500;
constexpr int kStunBuffID = 10002;
constexpr std::string_view kStunGroup = "DizBuff";

// The basic attack of a weapon: skill 100 + its WeaponTypes value.
int BasicSkillOfWeapon(int equipmentID) {
  const EquipmentCfg* weapon = ConfigManager::GetConfigByID<EquipmentCfg>(equipmentID);
  if (weapon == nullptr) {
    engine::Log::Error("Role: weapon {} is not in EquipmentCfg; no basic attack", equipmentID);
    // 0 stands for "no basic attack"; the constructor leaves it out of the skill list.
    return 0;
  }
  // A ViceType of 3 gives skill 103.
  return 100 + weapon->ViceType;
}

// point_none, or a value outside the enum, yields an empty name, which BindPoint answers with
// nullptr.
std::string_view BindPointName(BindPoints point) {
  switch (point) {
    case BindPoints::point_body:
      return "point_body";
    case BindPoints::point_node:
      return "point_node";
    case BindPoints::point_block:
      return "point_block";
    case BindPoints::point_hpbar:
      return "point_hpbar";
    case BindPoints::point_none:
      break;
  }
  return {};
}

}  // namespace

// The state machine, properties and timers receive `this` while the role is still being built, so
// their constructors can store it but must not use the role's later members.
Role::Role(int roleID, vornel::Camp camp)
    : m_stateMachine(this), m_propertys(this), m_specialData(this) {
  Camp = camp;
  m_roleCfg = ConfigManager::GetConfigByID<RoleCfg>(roleID);
  if (m_roleCfg == nullptr) {
    engine::Log::Error("Role: RoleCfg has no row with ID {}; the role has no skills or scalings",
                       roleID);
  } else {
    if (const int basic = BasicSkillOfWeapon(m_roleCfg->Weapon); basic != 0) {
      AttackSkillList.push_back(basic);
    }
    for (int skill : m_roleCfg->AttackSkill) {
      if (skill != 0) AttackSkillList.push_back(skill);
    }
  }

  // Pending like all writes: reads give 0 until the first commit. That commit lifts current poise
  // from 0 along with the maximum, so a new role starts with full poise.
  m_propertys.ModifyBaseData(PropertyTypes::Poise_Point, kBasePoise);
  m_propertys.ModifyBaseData(PropertyTypes::Critical_Damage, kBaseCriticalDamage);
  if (m_roleCfg != nullptr) {
    // The config scales values whose base comes from training, equipment or the monster.
    m_propertys.ModifyPrecData(PropertyTypes::Health_Point, m_roleCfg->Hp);
    // Per-mille parts have no effect until a base arrives. A config value of 200 and a later base
    // of 500 give 600.
    m_propertys.ModifyPrecData(PropertyTypes::Attack_Point, m_roleCfg->Atk);
    m_propertys.ModifyPrecData(PropertyTypes::Defense_Point, m_roleCfg->Def);
    m_propertys.ModifyPrecData(PropertyTypes::Magical_Defense_Point, m_roleCfg->Defm);
    m_propertys.ModifyPrecData(PropertyTypes::Poise_Point, m_roleCfg->Blk);
  }

  // The states are shared instances, so anything specific to one fighter belongs in the role.
  // IsIdle relies on this by comparing addresses.
  m_stateMachine.SetGlobalState(&marrowKite::battle::GlobalState::Instance());
  m_stateMachine.ChangeState(&marrowKite::battle::IdleState::Instance());
  m_skillCaster = std::make_unique<SkillCaster>(this);
  m_buffGroup = std::make_unique<BuffGroup>(this);
}

Role::~Role() {
  // Observers and buffs reach back into the role: take them down while it is whole.
  m_specialData.Unsubscribe();
  if (m_buffGroup) m_buffGroup->Clear();
  // Mirrors SetupModel, which asks for a life bar whenever it sets this flag. The model object
  // itself belongs to the scene and is not destroyed here; that is DestroyModel's work.
  if (m_hasModel) {
    if (IBattleFx* fx = BattleHooks::Fx(System() != nullptr ? System()->Container() : nullptr)) {
      fx->DestroyLifeBar(*this);
    }
  }
}

// The brain sees the message first, but its answer is not used: the result comes from the state
// machine alone, and is false when there is no current state.
bool Role::HandleMessage(const corvid::AI::Telegram& telegram) {
  if (m_aiBrain) m_aiBrain->HandleMessage(telegram);
  if (m_stateMachine.CurrentState() == nullptr) return false;
  return m_stateMachine.HandleMessage(telegram);
}

// Must cover whatever HandleMessage's two receivers act on. The answer can change with the brain,
// which is why SetupBrain reports to the unit system.
bool Role::MayReactTo(int msg) const {
  return marrowKite::battle::RoleStatesReactTo(msg) || (m_aiBrain && m_aiBrain->MayReactTo(msg));
}

void Role::Clear() {
  if (m_skillCaster) m_skillCaster->EndCast(EndCastReason::cancel);
}

void Role::Update(float deltaTime) {
  (void)deltaTime;
  // The handle yields null when there is no model, and the frame update then does nothing.
  if (LogicGameObject* model = m_model.Get()) model->transform().Update();
}

// The order matters: the brain decides last, after states, timers, skills and buffs have moved on,
// so a skill it asks for comes after the caster's step of this tick. Property reads during all
// five steps still give the values of the last commit.
void Role::UpdateLogic(int deltaTime) {
  m_stateMachine.UpdateLogic(deltaTime);
  m_specialData.UpdateLogic(deltaTime);
  if (m_skillCaster) m_skillCaster->UpdateLogic(deltaTime);
  if (m_buffGroup) m_buffGroup->UpdateLogic(deltaTime);
  if (m_aiBrain) m_aiBrain->UpdateLogic(deltaTime);
}

// Committing in a separate step lets the changes made during the logic step add up before they are
// clamped and announced.
void Role::LateUpdateLogic() {
  m_propertys.UpdateLogic();
}

void Role::SetupModel(const VInt3& position, const VInt3& forward, engine::GameObject* node,
                      int type) {
  if (m_hasModel) {
    engine::Log::Error("重复初始化模型!");
    return;
  }
  // Set before anything can fail, so a role whose asset is missing also counts as set up: a second
  // call is refused, and DestroyModel still removes the life bar and observers.
  m_hasModel = true;
  const ModelCfg* modelCfg = nullptr;
  // The variant index is checked before use; a bad one leaves modelCfg null and takes the "no
  // body" branch.
  if (m_roleCfg != nullptr && type >= 0 && type < static_cast<int>(m_roleCfg->Model.size())) {
    modelCfg = ConfigManager::GetConfigByID<ModelCfg>(m_roleCfg->Model[type]);
  }
  if (modelCfg == nullptr) {
    engine::Log::Error("Role {}: no ModelCfg for model variant {}; the role has no body", UID,
                       type);
  } else if (engine::GameObject* object = ResourceManager::AllocObjectSync(modelCfg->Model, node)) {
    // A model prefab may bring its logic transform along; otherwise it gets one.
    LogicGameObject* found = object->GetComponent<LogicGameObject>();
    LogicGameObject& logic =
        found != nullptr ? *found
                         : object->AddComponent<LogicGameObject>(&BattleManager::Instance());
    // Done for both cases, as a transform that came with the prefab has not been given the
    // battle's clock here.
    logic.transform().SetClock(&BattleManager::Instance());
    logic.transform().position(position);
    logic.transform().forward(forward);
    // The config scale is per mille: 1200 becomes 1.2 on all three axes.
    const float scale = static_cast<float>(modelCfg->Scale) / 1000.0f;
    logic.transform().localScale(engine::Vec3{scale, scale, scale});
    logic.transform().Reset();
    m_model = &logic;
    ModelMaterial::Apply(*object, modelCfg->Material);
    m_animator = object->GetComponentInChildren<engine::Animator>(true);
    // SetFloat goes through m_animator, so this has to follow the lookup above.
    if (m_roleCfg != nullptr) SetFloat("Role", static_cast<float>(m_roleCfg->RoleType));
  } else {
    engine::Log::Error("Role {}: the model {} could not be instantiated; the role has no body", UID,
                       modelCfg->Model);
  }
  // Reached with or without a body. No effects service means no life bar, and the setup carries
  // on.
  if (IBattleFx* fx = BattleHooks::Fx(System() != nullptr ? System()->Container() : nullptr)) {
    fx->CreateLifeBar(*this);
  }
  m_specialData.Subscribe();
}

// Buffs are cleared while the model still exists, since they may reach back into the role.
// Clearing the flag at the end lets SetupModel run again for a new body. Without a prior
// SetupModel the call does nothing.
void Role::DestroyModel() {
  if (!m_hasModel) return;
  // The bar watches this role; it goes with the body it was made for.
  if (IBattleFx* fx = BattleHooks::Fx(System() != nullptr ? System()->Container() : nullptr)) {
    fx->DestroyLifeBar(*this);
  }
  if (m_buffGroup) m_buffGroup->Clear();
  // Destroys the whole scene object, not just its logic component.
  if (LogicGameObject* model = m_model.Get()) engine::Object::Destroy(&model->GetGameObject());
  m_model.Reset();
  m_animator.Reset();
  m_hasModel = false;
  m_specialData.Unsubscribe();
  if (m_aiBrain) m_aiBrain->OnModelDestroyed();
}

LogicGameObject* Role::Model() const {
  return m_model.Get();
}

engine::Animator* Role::Animator() const {
  return m_animator.Get();
}

engine::GameObject* Role::BindPoint(BindPoints point) const {
  LogicGameObject* model = m_model.Get();
  const std::string_view name = BindPointName(point);
  if (model == nullptr || name.empty()) return nullptr;
  return model->GetGameObject().FindDeep(name);
}

// Returns whether the request was handed to the caster, not whether the skill was carried out. A
// role in the middle of an attack refuses an ordinary skill but accepts one with the Block bit.
bool Role::UseSkill(int skillID, int targetUID, bool isArmor) {
  const SkillCfg* skill = ConfigManager::GetConfigByID<SkillCfg>(skillID);
  // The caster refuses a skill it has no record of; saying yes would queue nothing.
  if (skill == nullptr) {
    engine::Log::Error("UseSkill: no SkillCfg with id {}", skillID);
    return false;
  }
  // isArmor skips both the alive and the idle test, so such a skill is accepted even from a dead
  // role.
  bool accepted = isArmor;
  if (!accepted && IsAlive) {
    accepted = IsIdle() || SkillTypeExtensions::Contains(skill->skillType, SkillTypes::Block);
  }
  if (!accepted || !m_skillCaster) return false;
  m_skillCaster->UseSkill(skillID, targetUID);
  return true;
}

void Role::EndCharge() {
  if (IsAlive && m_skillCaster) m_skillCaster->EndCharge();
}

void Role::Stun(int t) {
  (void)t;
  // A running stun is left as it is: a second one neither stacks nor restarts it from here.
  if (m_buffGroup && m_buffGroup->GetBuffByGroup(kStunGroup) != nullptr) return;
  AddBuff(kStunBuffID);
}

void Role::BlockStagger(bool isPerfectBlock) {
  (void)isPerfectBlock;
  if (!IsAlive || m_roleCfg == nullptr) return;
  // Raises the timer but never shortens it. With a BlockStaggerTime of 400, a timer at 150 becomes
  // 400 and one at 600 stays.
  if (m_specialData.m_staggerTimer < m_roleCfg->BlockStaggerTime) {
    m_specialData.m_staggerTimer = m_roleCfg->BlockStaggerTime;
  }
}

// Restarts the full delay instead of adding to what is left, so repeated calls do not pile up.
void Role::ResetPoiseRecover() {
  m_specialData.m_poiseRecoverTimer = SpecialData::PoiseRecoverDelay;
}

// The buff group is created last in the constructor; a call before that point gets nullptr.
marrowKite::battle::BaseBuff* Role::AddBuff(int buffID, VFactor lifeTime) {
  return m_buffGroup ? m_buffGroup->AddBuff(buffID, lifeTime) : nullptr;
}

void Role::AddPassiveSkill(int skillID) {
  PassiveSkills::Apply(*this, skillID);
}

bool Role::IsIdle() const {
  return m_stateMachine.CurrentState() == &marrowKite::battle::IdleState::Instance();
}

// Plays the animation only. Health, state and buffs are left alone, so a revival has to restore
// them itself.
void Role::Reset() {
  SetTrigger("Born");
}

// Takes the place of any earlier brain, which is destroyed by the assignment. The new one is
// stored before OnCreate runs, so it can already be found through Brain(). A null brain detaches,
// and the receivers are refreshed in that case too.
void Role::SetupBrain(std::unique_ptr<IRoleBrain> brain) {
  m_aiBrain = std::move(brain);
  if (m_aiBrain) m_aiBrain->OnCreate(this);
  if (System() != nullptr) System()->ReceiversChanged();  // it may react to more now
}

void Role::ResetBrain() {
  if (m_aiBrain) m_aiBrain->Reset();
}

void Role::StartBrain(Role* foe) {
  if (m_aiBrain) m_aiBrain->Start(foe);
}

// Starts the brain without a given foe.
void Role::StartBrain() {
  if (m_aiBrain) m_aiBrain->Start(nullptr);
}

void Role::StopBrain() {
  if (m_aiBrain) m_aiBrain->Stop();
}

// Animation calls are dropped silently when there is no animator, so game logic can make them
// without checking for a body.
void Role::SetTrigger(std::string_view name) {
  if (engine::Animator* animator = m_animator.Get()) animator->SetTrigger(name);
}

void Role::SetBool(std::string_view name, bool value) {
  if (engine::Animator* animator = m_animator.Get()) animator->SetBool(name, value);
}

void Role::SetFloat(std::string_view name, float value) {
  if (engine::Animator* animator = m_animator.Get()) animator->SetFloat(name, value);
}

}  // namespace vornel
