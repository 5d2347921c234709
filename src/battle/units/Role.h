#pragma once

#include "battle/units/BindPoints.h"
#include "battle/units/Propertys.h"
#include "battle/units/SpecialData.h"
#include "battle/units/Unit.h"
#include "core/StateMachine.h"
#include "engine/scene/Object.h"
#include "math/VFactor.h"
#include "math/VInt3.h"

#include <memory>
#include <string_view>
#include <vector>

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

namespace marrowKite::battle {
class BaseBuff;
}

namespace vornel {

class BuffGroup;
class IRoleBrain;
class LogicGameObject;
class RoleCfg;
class SkillCaster;

// A fighter: a unit with a configuration, a model, a state machine, a skill caster, a buff
// group, an optional enemy brain, and its properties and timers. Everything here is owned by
// the role except the configuration record (the table's) and the model (the scene's).
class Role : public Unit {
 public:
  // Builds the role of RoleCfg `roleID` on `camp`: attack skills (the weapon's basic skill
  // first, then every non-zero AttackSkill), pending base poise 1000 and critical damage 500
  // and the config's per-mille scalings, then the state machine in its idle state, the skill
  // caster, timers and buff group. An unknown roleID logs an error naming it and leaves a role
  // without config (no skills, no scalings) that still takes part safely.
  Role(int roleID, vornel::Camp camp);
  ~Role() override;

  bool HandleMessage(const corvid::AI::Telegram& telegram) override;
  // What its states or its brain act on.
  bool MayReactTo(int msg) const override;
  void Update(float deltaTime) override;
  // Purged from the unit system: a cast still running gives its handler back to the pool.
  void Clear() override;
  // State machine (global, then current), timers, skill caster, buff group, brain.
  void UpdateLogic(int deltaTime) override;
  // The property commit.
  void LateUpdateLogic() override;

  // Instantiates Model[type] of the config under `node` at position/forward, scales it by
  // Scale / 1000, sets the animator float "Role" to RoleType, and subscribes the death and
  // break observers. A second call logs "重复初始化模型!" and keeps the first model. When the
  // model asset cannot be instantiated the error names the asset; the observers are still
  // subscribed, so the role fights without a body (headless tests, broken content).
  void SetupModel(const VInt3& position, const VInt3& forward, engine::GameObject* node, int type);
  // Clears the buffs, destroys the model, unsubscribes the observers (and the brain's).
  void DestroyModel();
  bool HasModel() const { return m_hasModel; }

  // Accepted when isArmor, or when alive and idle or the skill has the Block bit; then the
  // caster queues it and the result is true. An id with no SkillCfg is refused (false, with
  // an error line).
  bool UseSkill(int skillID, int targetUID, bool isArmor = false);
  // If alive, the skill caster ends a held charge or block.
  void EndCharge();
  // Adds the stun buff 10002 unless a buff of group "DizBuff" is active. `t` is unused.
  void Stun(int t = 0);
  // If alive and the stagger timer is below BlockStaggerTime, raises it to that.
  void BlockStagger(bool isPerfectBlock);
  // The poise recovery delay becomes PoiseRecoverDelay (2000 ms).
  void ResetPoiseRecover();
  // The buff `buffID` (config life when lifeTime has a zero denominator), or nullptr.
  marrowKite::battle::BaseBuff* AddBuff(int buffID, VFactor lifeTime = VFactor(0, 0));
  void AddPassiveSkill(int skillID);
  // Whether the current state is the idle state.
  bool IsIdle() const;
  // Fires the animation trigger "Born" (a revived role).
  void Reset();

  // Attaches `brain` (owned from now on) and runs its creation step.
  void SetupBrain(std::unique_ptr<IRoleBrain> brain);
  void ResetBrain();
  void StartBrain(Role* foe);
  void StartBrain();
  void StopBrain();

  // Animation parameters; nothing without a model.
  void SetTrigger(std::string_view name);
  void SetBool(std::string_view name, bool value);
  void SetFloat(std::string_view name, float value);

  const RoleCfg* Config() const { return m_roleCfg; }
  Propertys& Properties() { return m_propertys; }
  const Propertys& Properties() const { return m_propertys; }
  SpecialData& Special() { return m_specialData; }
  corvid::statemachine::StateMachine<Role>& StateMachine() { return m_stateMachine; }
  SkillCaster* Caster() const { return m_skillCaster.get(); }
  BuffGroup* Buffs() const { return m_buffGroup.get(); }
  IRoleBrain* Brain() const { return m_aiBrain.get(); }
  LogicGameObject* Model() const;
  engine::Animator* Animator() const;
  // The scene object of a bind point: the model's descendant named after the point
  // ("point_body", "point_node", "point_block", "point_hpbar"); nullptr without a model or
  // such a child.
  engine::GameObject* BindPoint(BindPoints point) const;

  // Fields in the documented order; public as the other battle parts read them directly.
  const RoleCfg* m_roleCfg = nullptr;
  engine::Handle<LogicGameObject> m_model;
  engine::Handle<engine::Animator> m_animator;
  corvid::statemachine::StateMachine<Role> m_stateMachine;
  std::unique_ptr<SkillCaster> m_skillCaster;
  Propertys m_propertys;
  SpecialData m_specialData;
  std::unique_ptr<BuffGroup> m_buffGroup;
  std::vector<int> AttackSkillList;
  std::unique_ptr<IRoleBrain> m_aiBrain;

 private:
  bool m_hasModel = false;
};

}  // namespace vornel
