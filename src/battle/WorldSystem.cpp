/*
 * Drives a run as a chain of coroutines: StartBattle places the player and opens the first wave, a
 * death reported through OnRoleDead and RemoveRole starts the removal flow, and that leads to the
 * next wave, a second chance or GameOver. battleLoadContain records which fighters are in place,
 * so BattleLoadCoro only adds the missing one. The flows wait on flags that screens clear, and the
 * fight stays paused meanwhile. Since routines are suspended across frames, role pointers are
 * cleared before a role is retired, and retired roles are freed only after the unit system has
 * dropped them.
 */
#include "battle/WorldSystem.h"

#include "app/GlobalUtils.h"
#include "app/PlayerManager.h"
#include "battle/BaseBattleLogic.h"
#include "battle/BattleManager.h"
#include "battle/CoroHelper.h"
#include "battle/IBattleScreens.h"
#include "battle/IWaveDrama.h"
#include "battle/RandomSystem.h"
#include "battle/ai/AIBrain.h"
#include "battle/buffs/BuffGroup.h"
#include "battle/input/InputSystem.h"
#include "battle/states/BattleHooks.h"
#include "battle/units/Role.h"
#include "battle/units/RoleSeeding.h"
#include "battle/units/UnitSystem.h"
#include "campaign/ChapterSystem.h"
#include "campaign/LevelEventSystem.h"
#include "core/IContainer.h"
#include "core/MsgData.h"
#include "core/MsgDefine.h"
#include "core/MsgManager.h"
#include "data/assets/ResourceManager.h"
#include "data/audio/AudioManager.h"
#include "data/config/BattleConfigs.h"
#include "data/config/CampaignConfigs.h"
#include "data/config/ConfigManager.h"
#include "data/config/ProgressionConfigs.h"
#include "data/save/GameDataManager.h"
#include "engine/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/services/Random.h"
#include "math/LogicGameObject.h"
#include "platform/AdsManager.h"
#include "presentation/PoolSystem.h"
#include "presentation/ResourcePreloadUtil.h"
#include "progression/CharacterSystem.h"
#include "progression/EquipmentSystem.h"
#include "progression/TrainingSystem.h"
#include "ui/core/UIManager.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace vornel {

namespace {

using engine::NextFrame;
using engine::Routine;

// Indexed by the wave's Type, 0 to 3; OnRoleDead plays no effect for a type beyond the end.
constexpr std::array<std::string_view, 4> DeadEffects = {"Effects/DeadLow", "Effects/DeadLot",
                                                         "Effects/DeadMuch", "Effects/DeadHuge"};
constexpr float IntroWait = 0.5f;  // seconds before a new enemy's notice

ChapterSystem* Chapters() {
  return PlayerManager::HasInstance() ? PlayerManager::Instance().GetAspect<ChapterSystem>()
                                      : nullptr;
}

template <typename T>
T* PlayerAspect() {
  return PlayerManager::HasInstance() ? PlayerManager::Instance().GetAspect<T>() : nullptr;
}

// The player's character role: the character in use, or the first character without one.
int PlayerRoleID() {
  const auto* characters = PlayerAspect<CharacterSystem>();
  const int id =
      characters != nullptr ? characters->CurrentCharacterId() : CharacterSystem::kFirstCharacterId;
  const CharacterCfg* cfg = ConfigManager::GetConfigByID<CharacterCfg>(id);
  if (cfg == nullptr) {
    engine::Log::Error("CharacterCfg has no row with ID {} (the character in use)", id);
    return 0;
  }
  return cfg->RoleID;
}

RoleSeeding::PlayerSeed PlayerSeedFromProgress(const std::vector<int>& runPassives) {
  return RoleSeeding::BuildPlayerSeed(PlayerAspect<TrainingSystem>(),
                                      PlayerAspect<EquipmentSystem>(), runPassives);
}

// The equipment config of the worn weapon (slot 0), or 0 when nothing is worn.
int WeaponCfgID() {
  const auto* equipment = PlayerAspect<EquipmentSystem>();
  return equipment != nullptr ? equipment->equipmentData.Equipments[0].CfgID : 0;
}

// Looked up afresh at each use and null when the aspect is absent or does not implement
// IWaveDrama, so callers test it before they touch dialogue.
IWaveDrama* Drama(const corvid::common::container::IContainer* battle) {
  return battle != nullptr ? dynamic_cast<IWaveDrama*>(battle->FindAspect("DramaSystem")) : nullptr;
}

// Null when the screen is not there or does not implement I; callers then skip the call on it.
template <typename I>
I* Screen(std::string_view name) {
  return dynamic_cast<I*>(UIManager::Instance().GetUI(name));
}

}  // namespace

WorldSystem::WorldSystem() = default;

WorldSystem::~WorldSystem() {
  // Roles reach into the unit system while they go, and the presentation holds onto them:
  // take both down first (the systems added before this one are destroyed after it).
  for (auto* list : {&m_roles, &m_retired}) {
    for (auto& role : *list) {
      ForgetPresentation(*role);
      // The unit system must drop its pointer before the list frees the role.
      if (UnitSystem* units = role->System()) units->ForgetEntity(role.get());
    }
  }
}

// m_fx is null until OnStart, so a role that goes before then has no life bar to take down.
void WorldSystem::ForgetPresentation(const Role& role) const {
  if (m_fx != nullptr) m_fx->DestroyLifeBar(role);
}

LoadSteps WorldSystem::OnLoad() {
  engine::GameObject* player = engine::GameObject::FindInScenes(PlayerPointName);
  engine::GameObject* enemy = engine::GameObject::FindInScenes(EnemyPointName);
  if (player == nullptr) engine::Log::Error("the battle scene has no \"{}\"", PlayerPointName);
  if (enemy == nullptr) engine::Log::Error("the battle scene has no \"{}\"", EnemyPointName);
  m_playerPoint = player;
  m_enemyPoint = enemy;
  engine::GameObject* host = player;
  if (host == nullptr) {
    // Routines need a host even on a broken scene.
    host = engine::GameObject::Create(std::string(PlayerPointName));
    m_playerPoint = host;
  }
  CoroHelper* coro = host->GetComponent<CoroHelper>();
  // Reuses a runner already on the host, so that StopAllRoutines in OnDestroy reaches the flows
  // through one component.
  m_coroHelper = coro != nullptr ? coro : &host->AddComponent<CoroHelper>();
  co_yield nullptr;
  m_levelEventSystem = Container() ? Container()->GetAspect<LevelEventSystem>() : nullptr;
  // Begins with a fresh step record, which BattleLoadCoro later reads to decide whom to place.
  battleLoadContain = BattleLoadContain();
}

void WorldSystem::OnStart() {
  MsgManager::Instance().AddObserver(MsgDefine::SYSTEM_ADS_WATCHED,
                                     MsgHandler(this, &WorldSystem::OnRestartAdOver));
  m_observing = true;
  m_battleLogic = Container() ? Container()->GetAspect<BaseBattleLogic>() : nullptr;
  m_fx = BattleHooks::Fx(Container());
  // Second attempt, for a level-event system that OnLoad could not find. It has to come before
  // StartBattle, whose flows read the saved run through it.
  if (m_levelEventSystem == nullptr && Container() != nullptr) {
    m_levelEventSystem = Container()->GetAspect<LevelEventSystem>();
  }
  Run(StartBattle());
}

void WorldSystem::OnDestroy() {
  if (m_observing) {
    MsgManager::Instance().RemoveObserver(MsgDefine::SYSTEM_ADS_WATCHED,
                                          MsgHandler(this, &WorldSystem::OnRestartAdOver));
    m_observing = false;
  }
  // Routines stop before the models go, because a suspended flow may hold a reference to a role
  // and would go on using it. The roles themselves stay owned until the destructor.
  if (CoroHelper* coro = m_coroHelper.Get()) coro->StopAllRoutines();
  for (auto& role : m_roles) {
    ForgetPresentation(*role);
    role->DestroyModel();
  }
}

CoroHelper* WorldSystem::Coro() const {
  return m_coroHelper.Get();
}

engine::Behaviour* WorldSystem::RoutineHost() const {
  return Coro();
}

Role* WorldSystem::EnemyRole() const {
  return dynamic_cast<Role*>(enemyUnit);
}

// Without a runner the routine is dropped and only logged, so whatever it was to finish does not
// happen.
void WorldSystem::Run(Routine routine) {
  if (CoroHelper* coro = m_coroHelper.Get()) {
    coro->StartRoutine(std::move(routine));
  } else {
    engine::Log::Error("WorldSystem: no routine runner (the battle scene is gone)");
  }
}

// Each difficulty other than Normal counts as hard; without run data the answer is false.
bool WorldSystem::IsHard() const {
  return m_levelEventSystem != nullptr && m_levelEventSystem->Data() != nullptr &&
         m_levelEventSystem->Data()->dif != eChapterDif::Normal;
}

// ---- Roles ----

Role* WorldSystem::AddRole(int roleID, Camp camp) {
  // The list owns each role through its own pointer, so the returned address stays valid when the
  // vector grows or the role moves to m_retired.
  m_roles.push_back(std::make_unique<Role>(roleID, camp));
  Role* role = m_roles.back().get();
  if (auto* units = Container() ? Container()->GetAspect<UnitSystem>() : nullptr) {
    units->RegisterEntity(role);
  }
  RoleSeeding::SeedRole(*role);
  return role;
}

// Callers clear playerRole or enemyUnit first, so that nothing reaches the role through them
// during the teardown. The life bar and the model go at once, the object itself later.
void WorldSystem::RetireRole(Role* role) {
  if (role == nullptr) return;
  ForgetPresentation(*role);
  role->DestroyModel();
  if (UnitSystem* units = role->System()) units->UnregisterEntity(role);
  const auto found = std::find_if(m_roles.begin(), m_roles.end(),
                                  [role](const auto& owned) { return owned.get() == role; });
  if (found != m_roles.end()) {
    // Moved instead of destroyed, because the unit system may still list the role after
    // UnregisterEntity.
    m_retired.push_back(std::move(*found));
    m_roles.erase(found);
  }
  PurgeRetired();
}

// Frees the retired roles that the unit system no longer lists. It runs only when a role is
// retired, so one that is still listed waits for the next retirement or for the destructor.
// Without a unit system nothing can be checked and all are kept.
void WorldSystem::PurgeRetired() {
  const auto* units = Container() ? Container()->GetAspect<UnitSystem>() : nullptr;
  std::erase_if(m_retired, [units](const std::unique_ptr<Role>& role) {
    if (units == nullptr) return false;
    const auto& listed = units->AllEntities();
    return std::find(listed.begin(), listed.end(), role.get()) == listed.end();
  });
}

VInt3 WorldSystem::PointPosition(const engine::GameObject* point) const {
  return point != nullptr ? VInt3::FromVec3(point->GetTransform().Position()) : VInt3::zero;
}

VInt3 WorldSystem::PointForward(const engine::GameObject* point) const {
  if (point == nullptr) return VInt3::forward;
  // The facing is the point's rotation applied to the +z axis.
  return VInt3::FromVec3(point->GetTransform().Rotation().Rotate(engine::Vec3{0.f, 0.f, 1.f}));
}

void WorldSystem::AttachWeapon(Role& role, int equipmentID) {
  const EquipmentCfg* weapon = ConfigManager::GetConfigByID<EquipmentCfg>(equipmentID);
  if (weapon == nullptr) {
    engine::Log::Error("未找到装备配置 {}", equipmentID);
    return;
  }
  // Scale is stored in thousandths: 1000 gives 1.0 and 1500 gives 1.5.
  const float scale = static_cast<float>(weapon->Scale) / 1000.0f;
  // Entry 0 is the right hand and entry 1 the left; the text "0" marks a hand that holds nothing.
  if (!weapon->Model.empty() && weapon->Model[0] != "0") {
    AttachWeaponModel(role, weapon->Model[0], RightHandNode, scale);
  }
  if (weapon->Model.size() > 1 && weapon->Model[1] != "0") {
    AttachWeaponModel(role, weapon->Model[1], LeftHandNode, scale);
  }
  role.SetFloat("Weapon", static_cast<float>(weapon->ViceType));
}

void WorldSystem::AttachWeaponModel(Role& role, std::string_view path, std::string_view nodeName,
                                    float scale) {
  LogicGameObject* model = role.Model();
  if (model == nullptr) return;  // a role without a body carries no weapon model
  engine::GameObject* node = model->GetGameObject().FindDeep(nodeName);
  if (node == nullptr) {
    engine::Log::Error("the model of role {} has no \"{}\" for its weapon", role.UID, nodeName);
    return;
  }
  engine::GameObject* weapon = ResourceManager::AllocObjectSync(std::string(path), node);
  if (weapon == nullptr) return;  // the resource manager names the missing asset
  weapon->GetTransform().ResetLocal();
  // Set after ResetLocal, so that the reset cannot undo the configured scale.
  weapon->GetTransform().SetLocalScale(engine::Vec3{scale, scale, scale});
}

// Takes the list by value: the coroutine is suspended between skills, and the caller's list may
// change or go away in the meantime.
Routine WorldSystem::PreloadSkillEffects(std::vector<int> skills) {
  PoolSystem* pool = Container() ? Container()->GetAspect<PoolSystem>() : nullptr;
  if (pool == nullptr) co_return;
  for (int skill : skills) co_await pool->PreLoadSkillVFX(skill);
}

// The upper bound is exclusive, so three roles give 0, 1 or 2. An empty or missing monster list
// leaves an index that RoleToGet and AddEnemy reject.
void WorldSystem::DrawRoleGet(const WaveCfg& wave) {
  const MonsterCfg* monster = ConfigManager::GetConfigByID<MonsterCfg>(wave.Monster);
  const int count = monster != nullptr ? static_cast<int>(monster->RoleID.size()) : 0;
  RoleGet = engine::Random::Range(0, count);
}

const RoleCfg* WorldSystem::RoleToGet(const WaveCfg& wave) const {
  const MonsterCfg* monster = ConfigManager::GetConfigByID<MonsterCfg>(wave.Monster);
  // RoleGet belongs to the wave it was last drawn for, so it is checked against this wave's list
  // before use.
  if (monster == nullptr || RoleGet < 0 || RoleGet >= static_cast<int>(monster->RoleID.size())) {
    return nullptr;
  }
  return ConfigManager::GetConfigByID<RoleCfg>(monster->RoleID[static_cast<std::size_t>(RoleGet)]);
}

// ---- Pause ----

void WorldSystem::PauseBattle(bool pause, bool onLogic) {
  // Charges end on resume as well as on pause, so a charge begun before a pause does not carry on
  // after it.
  if (playerRole != nullptr) {
    if (BuffGroup* buffs = playerRole->Buffs()) buffs->Pause = pause;
    playerRole->EndCharge();
  }
  if (Role* enemy = EnemyRole()) {
    if (BuffGroup* buffs = enemy->Buffs()) buffs->Pause = pause;
    enemy->EndCharge();
    if (pause) {
      enemy->StopBrain();
    } else {
      // Called without a target here; the flows that replace the player pass the new role to
      // StartBrain themselves.
      enemy->StartBrain();
      engine::Log::Info("开始战斗");
    }
  }
  if (auto* input = Container() ? Container()->GetAspect<InputSystem>() : nullptr) {
    input->Pause(pause);
  }
  if (auto* state = Screen<IBattleStateScreen>(BaseBattleLogic::BattleStateUI)) {
    state->SetPause(pause);
  }
  if (onLogic) BattleManager::Instance().PauseBattle(pause);
}

// ---- Start ----

Routine WorldSystem::StartBattle() {
  AudioManager::Instance().PlayMusic(std::string(BattleMusic));
  co_await AddPlayer();
  const int wave = m_battleLogic != nullptr ? m_battleLogic->CurWave() : 0;
  MsgManager::Instance().SendMessage(MsgDefine::BATTLE_STATE_WAVE_START, wave);
  if (const WaveCfg* current = m_battleLogic ? m_battleLogic->GetCurrentWave() : nullptr) {
    // Drawn before BattleLoadCoro, because AddEnemy spawns the role that RoleGet names.
    DrawRoleGet(*current);
    if (const RoleCfg* first = RoleToGet(*current))
      co_await PreloadSkillEffects(first->AttackSkill);
  }
  co_await NextFrame();
  if (IWaveDrama* drama = Drama(Container())) {
    // Counts of groups marked ChapterReset go back to 0 before BattleLoadCoro checks whether the
    // opening dialogue may play.
    for (const DialogueGroupCfg& group : ConfigManager::GetConfigList<DialogueGroupCfg>()) {
      if (group.ChapterReset) drama->SetDramaCount(group.ID, 0);
    }
  }
  // False keeps the fight paused after loading, so that the guide can run first; both paths below
  // resume it.
  co_await BattleLoadCoro(false);
  ChapterSystem* chapters = Chapters();
  // The fight guide waits for a real first fight: practice would store it as seen.
  const bool practice = m_battleLogic != nullptr && m_battleLogic->IsPractice();
  if (chapters == nullptr || chapters->GuideStep() > 0 || practice) {
    PauseBattle(false, true);
    co_return;
  }
  UIManager::Instance().OpenUI(PlayGuideUI);
  if (auto* guide = Screen<IPlayGuideScreen>(PlayGuideUI)) co_await guide->GuideCoro();
  // The step advances even if the guide screen was not found, and the fight resumes either way.
  chapters->NextGuideStep();
  PauseBattle(false, true);
}

// ---- Placing the fighters ----

Routine WorldSystem::AddPlayer() {
  // Replaces the player in a fixed order: the old role goes, the new one gets its bonuses, then
  // its model, then the weapon, whose hand nodes are searched on that model, and last the saved
  // state. BattleLoadCoro uses it at the start and RestartCoro after a second chance.
  if (playerRole != nullptr) {
    playerRole->IsAlive = false;
    Role* old = playerRole;
    playerRole = nullptr;
    RetireRole(old);
    co_await NextFrame();
  }
  const std::vector<int> passives =
      m_levelEventSystem != nullptr ? m_levelEventSystem->PassiveList() : std::vector<int>{};
  playerRole = AddRole(PlayerRoleID(), Camp::player);
  RoleSeeding::PlayerBonuses(*playerRole, PlayerSeedFromProgress(passives));
  engine::GameObject* point = m_playerPoint.Get();
  co_await AddRoleCoro(*playerRole, PointPosition(point), PointForward(point),
                       engine::GameObject::FindWithTag(PlayerNodeTag), 1);

  const int weaponID = WeaponCfgID();
  // The role's configured attack skills give way to the single skill of the worn weapon's type.
  // With no weapon config, or a type without a skill, the list stays empty.
  playerRole->AttackSkillList.clear();
  if (const EquipmentCfg* weapon = ConfigManager::GetConfigByID<EquipmentCfg>(weaponID)) {
    try {
      playerRole->AttackSkillList.push_back(
          GlobalUtils::Instance().GetWeaponSkill(weapon->ViceType));
    } catch (const std::out_of_range& e) {
      engine::Log::Error("EquipmentCfg {}: {}", weaponID, e.what());
    }
  }
  AttachWeapon(*playerRole, weaponID);
  co_await NextFrame();

  std::optional<std::pair<int, int>> saved;
  if (m_levelEventSystem != nullptr) saved = m_levelEventSystem->GetCacheState();
  RoleSeeding::AfterPlayerModel(*playerRole, saved, IsHard());
  // Marks the step as done, so the BattleLoadCoro that follows in StartBattle does not place the
  // player a second time.
  battleLoadContain.Finish(BattleLoadStep::AddPlayer);
  // A living enemy's brain still aims at the replaced role, so it is started again with the new
  // one.
  if (Role* enemy = EnemyRole(); enemy != nullptr && enemy->IsAlive) enemy->StartBrain(playerRole);
}

Routine WorldSystem::AddEnemy() {
  // Pauses the fight and does not resume it; that is left to the caller, for example
  // BattleLoadCoro with endPause set.
  PauseBattle(true, true);
  if (Role* old = EnemyRole()) {
    enemyUnit = nullptr;
    RetireRole(old);
  }
  const WaveCfg* wave = m_battleLogic != nullptr ? m_battleLogic->GetCurrentWave() : nullptr;
  const MonsterCfg* monster =
      wave ? ConfigManager::GetConfigByID<MonsterCfg>(wave->Monster) : nullptr;
  // Leaves without calling Finish, so the AddEnemy step stays open and a later BattleLoadCoro
  // tries it again.
  if (monster == nullptr || RoleGet < 0 || RoleGet >= static_cast<int>(monster->RoleID.size())) {
    engine::Log::Error("WaveCfg {}: no monster role to place (MonsterCfg {}, index {})",
                       wave ? wave->ID : 0, wave ? wave->Monster : 0, RoleGet);
    co_return;
  }
  Role* enemy = AddRole(monster->RoleID[static_cast<std::size_t>(RoleGet)], Camp::enemy);
  enemyUnit = enemy;
  auto* random = Container() ? Container()->GetAspect<RandomSystem>() : nullptr;
  // The brain receives the player's role here, so the player should already be placed; a later
  // replacement reaches it through StartBrain.
  enemy->SetupBrain(std::make_unique<marrowKite::battle::ai::AIBrain>(playerRole, monster, random));
  RoleSeeding::MonsterBonuses(*enemy, *monster, IsHard());
  engine::GameObject* point = m_enemyPoint.Get();
  co_await AddRoleCoro(*enemy, PointPosition(point), PointForward(point),
                       engine::GameObject::FindWithTag(EnemyNodeTag), static_cast<int>(wave->Type));

  if (enemy->Config() != nullptr) AttachWeapon(*enemy, enemy->Config()->Weapon);
  // Gold and wave index go to disk together, so a resumed run never pays a wave twice.
  if (m_levelEventSystem != nullptr) m_levelEventSystem->SetWave(m_battleLogic->CurWave());
  if (const WaveCfg* next = m_battleLogic->GetNextWaveNoPlus()) {
    // From here on RoleGet names the next wave's role. Drawing it now lets the model and effects
    // load during this fight, and the next AddEnemy uses the same index once WavePlus has moved
    // on.
    DrawRoleGet(*next);
    if (const RoleCfg* coming = RoleToGet(*next)) {
      ResourcePreloadUtil::PreLoadRole(coming->ID, static_cast<int>(next->Type), true);
      co_await PreloadSkillEffects(coming->AttackSkill);
    }
  }

  const RoleCfg* cfg = enemy->Config();
  ChapterSystem* chapters = Chapters();
  // Practice meets no one for the record: the notice and the note wait for a real fight.
  const bool practice = m_battleLogic != nullptr && m_battleLogic->IsPractice();
  if (cfg != nullptr && cfg->ShowUp && chapters != nullptr && !practice &&
      !chapters->CheckReached(cfg->ID)) {
    // Recorded before the notice opens, so the role counts as met even if the run ends while the
    // notice is showing.
    chapters->AddReachedRole(cfg->ID);
    co_await engine::Seconds(IntroWait);
    co_await NewEnemyIntro(*cfg);
  }
  battleLoadContain.Finish(BattleLoadStep::AddEnemy);
}

// Holds the role by reference across its waits, so the role must outlive the routine. Effects load
// before the model appears, and the extra frame passes before the caller goes on to the weapon.
Routine WorldSystem::AddRoleCoro(Role& role, VInt3 point, VInt3 foward, engine::GameObject* node,
                                 int type) {
  co_await PreloadSkillEffects(role.AttackSkillList);
  role.SetupModel(point, foward, node, type);
  co_await NextFrame();
}

Routine WorldSystem::NewEnemyIntro(const RoleCfg& cfg) {
  UIManager::Instance().OpenUI(NewUnitUI);
  if (auto* notice = Screen<INewUnitScreen>(NewUnitUI)) notice->SetUp(cfg);
  InNewRoleCheck = true;
  // Holds AddEnemy, and with it the whole wave opening, until the notice clears the flag.
  co_await engine::Until([this] { return !InNewRoleCheck; });
}

// ---- Wave opening ----

Routine WorldSystem::BattleLoadCoro(bool endPause) {
  // Opens a wave in order: dialogue, in-wave triggers, removal of dead roles, placement of the
  // missing ones, then the stored wave index. The dialogue comes first, so it plays before the new
  // enemy appears.
  const WaveCfg* wave = m_battleLogic != nullptr ? m_battleLogic->GetCurrentWave() : nullptr;
  IWaveDrama* drama = Drama(Container());
  // A StartD of 0 means the wave has no opening dialogue.
  if (wave != nullptr && drama != nullptr && wave->StartD != 0 &&
      drama->CheckDramaCount(wave->StartD)) {
    co_await drama->PlayerDialogue(wave->StartD);
  }
  if (wave != nullptr && drama != nullptr) drama->WaveStart(*wave);
  if (playerRole != nullptr && !playerRole->IsAlive) {
    Role* old = playerRole;
    playerRole = nullptr;
    RetireRole(old);
  }
  if (Role* enemy = EnemyRole(); enemy != nullptr && !enemy->IsAlive) {
    enemyUnit = nullptr;
    RetireRole(enemy);
  }
  // Walks a copy, as the record may change while a placement is suspended. After an enemy's death
  // AddEnemy is false and AddPlayer still true, so only AddEnemy runs.
  for (const auto& [step, present] : std::map(battleLoadContain.LoadSteps)) {
    if (present || battleLoadContain.IsFinished(step)) continue;
    if (step == BattleLoadStep::AddPlayer) {
      co_await AddPlayer();
    } else {
      co_await AddEnemy();
    }
  }
  // Steps finished since the last load become present and the list is emptied, so that a step
  // reopened by a later death is not taken for finished.
  for (BattleLoadStep step : battleLoadContain.FinishedStep)
    battleLoadContain.LoadSteps[step] = true;
  battleLoadContain.FinishedStep.clear();
  if (m_levelEventSystem != nullptr && m_battleLogic != nullptr) {
    m_levelEventSystem->SetWave(m_battleLogic->CurWave());
  }
  if (endPause) PauseBattle(false, true);
}

// ---- Deaths ----

void WorldSystem::OnRoleDead(Role& role) {
  // The logic frames keep running at this point; OnRoleDeadCoro stops them when the removal
  // begins. For the player nothing more happens here.
  PauseBattle(true, false);
  if (role.Camp != Camp::enemy) return;
  const WaveCfg* wave = m_battleLogic != nullptr ? m_battleLogic->GetCurrentWave() : nullptr;
  if (wave != nullptr) {
    const auto type = static_cast<std::size_t>(wave->Type);
    if (IBattleFx* fx = BattleHooks::Fx(Container()); fx != nullptr && type < DeadEffects.size()) {
      fx->AddEffect(DeadEffects[type], role, BindPoints::point_body, false);
    }
    // The wave's result is booked at the death itself, while GetCurrentWave still names the beaten
    // wave; WavePlus comes later, in OnEnemyDead.
    if (m_levelEventSystem != nullptr) m_levelEventSystem->OnWaveEnd(*wave);
    if (ChapterSystem* chapters = Chapters()) chapters->OnSkill(wave->Monster);
  }
  MsgManager::Instance().SendMessage(MsgDefine::MSG_SHAKE_CAM);
  // Reopens the step, so that the next BattleLoadCoro places a new enemy.
  battleLoadContain.LoadSteps[BattleLoadStep::AddEnemy] = false;
}

void WorldSystem::RemoveRole(int uid) {
  // A second call for the same uid fails to insert and is ignored, which keeps one death from
  // starting two flows. A revival or a restart erases the player's uid so that it can die again.
  if (!m_removing.insert(uid).second) return;
  Run(OnRoleDeadCoro(uid));
}

// Takes the uid and looks the role up when it runs, as the role may have gone by then. An enemy's
// death leads on to the next wave, the player's to a second chance or the end.
Routine WorldSystem::OnRoleDeadCoro(int uid) {
  PauseBattle(true, true);
  auto* units = Container() ? Container()->GetAspect<UnitSystem>() : nullptr;
  Role* role = units != nullptr ? units->GetRoleByID(uid) : nullptr;
  if (role == nullptr) co_return;
  if (role->Camp != Camp::player) {
    co_await OnEnemyDead();
    co_return;
  }
  if (Role* enemy = EnemyRole()) enemy->ResetBrain();
  const WaveCfg* wave = m_battleLogic != nullptr ? m_battleLogic->GetCurrentWave() : nullptr;
  IWaveDrama* drama = Drama(Container());
  if (wave != nullptr && drama != nullptr && wave->DeadD != 0 &&
      drama->CheckDramaCount(wave->DeadD)) {
    co_await drama->PlayerDialogue(wave->DeadD);
  }
  if (playerRole != nullptr && playerRole->IsAlive) {
    // Revived meanwhile (a dialogue function): the removal starts afresh at its next death.
    m_removing.erase(uid);
    co_return;
  }
  if (m_levelEventSystem != nullptr) m_levelEventSystem->DeleteCacheDataCache();
  const ChapterCacheData* run = m_levelEventSystem ? m_levelEventSystem->Data() : nullptr;
  const ChapterSystem* chapters = Chapters();
  // The chapter system's count wins; the run's own count is used only without that system, and 0
  // when there is neither.
  const int restarts =
      chapters != nullptr ? chapters->RestartTime() : (run != nullptr ? run->RestartTime : 0);
  // Both conditions are needed: one restart left but no loaded ad ends the run as lost, as does a
  // loaded ad with 0 restarts.
  if (AdsManager::Instance().HasLoadedAd() && restarts > 0) {
    UIManager::Instance().OpenUI(ADRestartUI);
  } else {
    GameOver(false);
  }
}

// Settles a beaten enemy one step at a time: level-up, chapter event, closing dialogue, then the
// next wave. Each step ends before the next begins, so their screens do not overlap.
Routine WorldSystem::OnEnemyDead() {
  if (m_levelEventSystem != nullptr && m_levelEventSystem->CheckLevelUp()) {
    // Raised before the call that leads to the choice; if it were raised afterwards, a screen that
    // closed at once would leave the wait hanging.
    InLevelUp = true;
    m_levelEventSystem->ExpLevelUp();
    co_await engine::Until([this] { return !InLevelUp; });
  }
  if (m_levelEventSystem != nullptr) {
    if (const ChapterEventCfg* event = m_levelEventSystem->GetChapterEvent()) {
      InEvent = true;
      UIManager::Instance().OpenUI(ChapterEventUI);
      if (auto* screen = Screen<IChapterEventScreen>(ChapterEventUI)) screen->SetUp(*event);
      co_await engine::Until([this] { return !InEvent; });
    }
  }
  const WaveCfg* wave = m_battleLogic != nullptr ? m_battleLogic->GetCurrentWave() : nullptr;
  IWaveDrama* drama = Drama(Container());
  if (wave != nullptr && drama != nullptr && wave->EndD != 0 &&
      drama->CheckDramaCount(wave->EndD)) {
    co_await drama->PlayerDialogue(wave->EndD);
  }
  // An enemy that is alive again after the waits keeps the wave going, so the index must not
  // advance.
  if (Role* enemy = EnemyRole(); enemy != nullptr && enemy->IsAlive) co_return;
  if (m_battleLogic == nullptr) co_return;
  m_battleLogic->WavePlus();
  MsgManager::Instance().SendMessage(MsgDefine::BATTLE_STATE_WAVE_START, m_battleLogic->CurWave());
  // No current wave after WavePlus means the last one was beaten and the run is won.
  if (m_battleLogic->GetCurrentWave() != nullptr) {
    co_await BattleLoadCoro(true);
  } else {
    GameOver(true);
  }
}

// ---- Second chance ----

void WorldSystem::PlayerRestartAd() {
  // The screen's countdown is held while the ad plays, and OnRestartAdOver continues from the
  // result. With no ad loaded the player gets a warning and a new one is requested.
  AdsManager& ads = AdsManager::Instance();
  if (ads.HasLoadedAd()) {
    engine::Log::Info("检查到广告");
    if (auto* screen = Screen<IRestartScreen>(ADRestartUI)) screen->SetStop(true);
    ads.ShowAd(MsgDefine::ADINFO_BATTLE_RESTART);
  } else {
    MsgManager::Instance().SendMessage(MsgDefine::WARRNING_NO_ADS);
    ads.RequestAd();
  }
}

void WorldSystem::OnRestartAdOver(MsgData& msg) {
  // Results of ads shown for other purposes arrive here too and are ignored.
  if (msg.msg1 != MsgDefine::ADINFO_BATTLE_RESTART) return;
  engine::Log::Info("广告没有");
  if (!msg.boolArg) {
    MsgManager::Instance().SendMessage(MsgDefine::WARRNING_AD_NOT_OVER);
    // The countdown goes on, so a failed watch never leaves the player without a way out.
    if (auto* screen = Screen<IRestartScreen>(ADRestartUI)) screen->SetStop(false);
    return;
  }
  // One restart is spent, either by the chapter system or, when it holds no cache data, directly
  // on the run, which is then saved. Going from 1 to 0 makes the next death end the run.
  if (ChapterSystem* chapters = Chapters(); chapters != nullptr && chapters->GetCacheData()) {
    chapters->OnRestart();
  } else if (ChapterCacheData* run = m_levelEventSystem ? m_levelEventSystem->Data() : nullptr) {
    run->RestartTime -= 1;
    GameDataManager::Instance().Save(*run);
  }
  Run(RestartCoro());
}

Routine WorldSystem::RestartCoro() {
  // Reset before AddPlayer, which reads this state back through GetCacheState when it sets up the
  // new role.
  if (m_levelEventSystem != nullptr) m_levelEventSystem->SetCacheState(0, 0);
  // Must come before AddPlayer, while playerRole still names the dead role and its uid.
  if (playerRole != nullptr) m_removing.erase(playerRole->UID);
  co_await AddPlayer();
  if (auto* screen = Screen<IRestartScreen>(ADRestartUI)) screen->SetStop(false);
  UIManager::Instance().CloseUI(ADRestartUI);
  if (Role* enemy = EnemyRole()) {
    enemy->StartBrain(playerRole);
    // Counterpart of the DeleteCacheDataCache call made at the player's death, needed because the
    // run goes on after all.
    if (m_levelEventSystem != nullptr) m_levelEventSystem->RevertCacheData();
  }
  // Lifts the full pause that OnRoleDeadCoro set, logic frames included.
  PauseBattle(false, true);
}

void WorldSystem::GameOver(bool isWin) {
  if (Role* enemy = EnemyRole()) enemy->StopBrain();
  // The placement record is emptied, as no further wave will be loaded in this run.
  battleLoadContain.Clear();
  IsGameOver = true;
  IsWin = isWin;
  // Comes last, so that IsGameOver and IsWin are already set when the battle logic ends the run
  // and the result is shown.
  if (m_battleLogic != nullptr) m_battleLogic->GameOver(isWin);
}

}  // namespace vornel
