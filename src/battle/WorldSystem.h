#pragma once

#include "battle/BattleLoadContain.h"
#include "battle/IDramaWorld.h"
#include "battle/states/IWorldRoles.h"
#include "battle/units/Camp.h"
#include "core/Aspect.h"
#include "core/IDestroy.h"
#include "core/ILoader.h"
#include "core/IStart.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Object.h"
#include "math/VInt3.h"

#include <memory>
#include <set>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
}

namespace vornel {

class BaseBattleLogic;
class IBattleFx;
class CoroHelper;
class LevelEventSystem;
class MsgData;
class RoleCfg;
class Role;
class Unit;

// The run's wave flow: places the player's role and each wave's enemy, and leads from wave to
// wave until the run is won or lost. Its flows are routines on the scene's CoroHelper, so
// they advance at most once per rendered frame and may wait for screens and dialogue; the
// fight itself happens in the logic frames of the other systems.
//
// Owns the roles it creates; a replaced role is kept until the unit system has purged it.
class WorldSystem : public corvid::common::container::Aspect,
                    public corvid::common::structures::ILoader,
                    public corvid::common::structures::IStart,
                    public corvid::common::structures::IDestroy,
                    public IWorldRoles,
                    public IDramaWorld {
 public:
  static constexpr int LOAD_ORDER = 2;
  static constexpr int NormalPassiveSkill = 1009;
  static constexpr float HardFactor = 1.5f;
  static constexpr std::string_view PlayerPointName = "player_point";
  static constexpr std::string_view EnemyPointName = "enemyPoint";
  static constexpr std::string_view PlayerNodeTag = "Node_Player";
  static constexpr std::string_view EnemyNodeTag = "Node_Enemy";
  // Where a weapon's models go on a fighter's model.
  static constexpr std::string_view RightHandNode = "RightHand";
  static constexpr std::string_view LeftHandNode = "LeftHand";
  static constexpr std::string_view BattleMusic = "BGM/Sword_dance";
  static constexpr std::string_view NewUnitUI = "NewUnitUI";
  static constexpr std::string_view ChapterEventUI = "ChapterEventUI";
  static constexpr std::string_view ADRestartUI = "ADRestartUI";
  static constexpr std::string_view PlayGuideUI = "PlayGuideUI";

  WorldSystem();
  ~WorldSystem() override;

  // Finds the two points and the routine runner (added to the player point when it has
  // none), then the level-event system. A missing point is logged; the roles then stand at
  // the origin.
  LoadSteps OnLoad() override;
  int LoadOrder() const override { return LOAD_ORDER; }
  // Observes the ad results, takes the battle logic and starts StartBattle.
  void OnStart() override;
  // Stops the routines and the observer; takes the roles' models down.
  void OnDestroy() override;

  // IWorldRoles.
  void OnRoleDead(Role& role) override;
  // Starts the removal flow of the role, once.
  void RemoveRole(int uid) override;

  // Creates and registers the role of RoleCfg `roleID` on `camp` with its configured passive
  // skills. Owned here.
  Role* AddRole(int roleID, Camp camp);
  // Pauses or resumes the fight: both roles' buffs, charges and the enemy's brain, player
  // input and the battle state screen; with `onLogic` also the logic frames.
  void PauseBattle(bool pause, bool onLogic) override;
  // The second-chance screen's watch button.
  void PlayerRestartAd();
  // Ends the run: the enemy's brain stops, both sides leave the field, the result screen.
  void GameOver(bool isWin);

  // ---- Routines (each runs on the CoroHelper) ----
  engine::Routine StartBattle();
  engine::Routine AddPlayer() override;
  engine::Routine AddEnemy() override;
  engine::Routine AddRoleCoro(Role& role, VInt3 point, VInt3 foward, engine::GameObject* node,
                              int type);
  engine::Routine BattleLoadCoro(bool endPause);
  engine::Routine NewEnemyIntro(const RoleCfg& cfg);
  engine::Routine OnRoleDeadCoro(int uid);
  engine::Routine OnEnemyDead();
  engine::Routine RestartCoro();

  // SYSTEM_ADS_WATCHED.
  void OnRestartAdOver(MsgData& msg);

  Role* PlayerRole() const override { return playerRole; }
  // The current enemy as a role, or nullptr.
  Role* EnemyRole() const override;
  CoroHelper* Coro() const;
  // IDramaWorld: the CoroHelper.
  engine::Behaviour* RoutineHost() const override;
  BaseBattleLogic* BattleLogic() const { return m_battleLogic; }

  // Set while the new-enemy notice, the level-up choice and a chapter event are on screen;
  // the screens clear them.
  bool InNewRoleCheck = false;
  bool InLevelUp = false;
  bool InEvent = false;
  // Set by GameOver: the run has ended, won or lost (what the result screen then shows).
  bool IsGameOver = false;
  bool IsWin = false;
  // Index, in the current wave's monster list, of the role to spawn next.
  int RoleGet = 0;
  BattleLoadContain battleLoadContain;
  Role* playerRole = nullptr;
  Unit* enemyUnit = nullptr;

 private:
  void Run(engine::Routine routine);
  void RetireRole(Role* role);
  void PurgeRetired();
  void AttachWeapon(Role& role, int equipmentID);
  void AttachWeaponModel(Role& role, std::string_view path, std::string_view nodeName, float scale);
  // The pool's skill-effect preload of each skill, one after another.
  engine::Routine PreloadSkillEffects(std::vector<int> skills);
  void DrawRoleGet(const class WaveCfg& wave);
  // The role RoleGet names in the wave's monster list, or nullptr.
  const RoleCfg* RoleToGet(const WaveCfg& wave) const;
  bool IsHard() const;
  VInt3 PointPosition(const engine::GameObject* point) const;
  VInt3 PointForward(const engine::GameObject* point) const;

  // Takes down what the presentation keeps of a role that is going away (its life bar).
  void ForgetPresentation(const Role& role) const;

  LevelEventSystem* m_levelEventSystem = nullptr;
  // Kept from the start: the container no longer finds it while it is being destroyed.
  IBattleFx* m_fx = nullptr;
  engine::Handle<engine::GameObject> m_playerPoint;
  engine::Handle<engine::GameObject> m_enemyPoint;
  engine::Handle<CoroHelper> m_coroHelper;
  BaseBattleLogic* m_battleLogic = nullptr;
  std::vector<std::unique_ptr<Role>> m_roles;    // the roles on the field
  std::vector<std::unique_ptr<Role>> m_retired;  // unregistered, awaiting the unit purge
  std::set<int> m_removing;                      // roles whose removal flow has started
  bool m_observing = false;
};

}  // namespace vornel
