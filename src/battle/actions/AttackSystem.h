#pragma once

#include "battle/units/BindPoints.h"
#include "core/Aspect.h"
#include "core/IDestroy.h"
#include "core/ILoader.h"
#include "core/IStart.h"
#include "core/ObjectRef.h"

#include <array>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace marrowKite::battle {
struct AttackAction;
}

namespace vornel {

class Asset;
class Role;
class SkillSystem;
class UnitSystem;

// Builds attacks when a wind-up ends and carries out their outcome: perfect block, dodge,
// block or hit, with their poise damage, damage, block actions and chase-counter changes.
class AttackSystem : public corvid::common::container::Aspect,
                     public corvid::common::structures::IStart,
                     public corvid::common::structures::IDestroy,
                     public corvid::common::structures::ILoader {
 public:
  static constexpr int LOAD_ORDER = 2;
  static constexpr std::array<std::string_view, 3> BLOCK_AUDIO = {"Block/Block_1", "Block/Block_2",
                                                                  "Block/Block_3"};
  static constexpr std::array<std::string_view, 2> BLOCK_AUDIO_PERFECT = {"Block/Block_Perfect_1",
                                                                          "Block/Block_Perfect_2"};
  static constexpr std::array<std::string_view, 2> BLOCK_EFFECTS = {"Effects/Block_Normal",
                                                                    "Effects/Block_Perfect"};

  // Finds the unit and skill systems and observes "AttackAction.eff" from any sender.
  void OnStart() override;
  void OnDestroy() override;
  // Loads "Effects/Block_Normal" then "Effects/Block_Perfect" (one step each) and holds them
  // until the battle ends; a missing one is logged by path and the loading goes on.
  LoadSteps OnLoad() override;
  int LoadOrder() const override { return LOAD_ORDER; }

  // The effect phase of an attack (observer of "AttackAction.eff"): base damage with its
  // +/- 5 % variation, then the first outcome that applies of perfect block, dodge, block and
  // hit. An attack whose attacker or target role is gone is dropped.
  void OnAttackEffect(int sender, ObjectRef payload);

  // The next sound of a bag: a bag that is empty is refilled from its list and shuffled
  // (each position swapped with a uniformly chosen one); each play takes the first sound.
  std::string_view NextBlockAudio(bool perfect);

  // When (logic ms) the last blow reached the player unblocked; none before the first.
  std::optional<int> LastPlayerHitMs() const { return m_lastPlayerHitMs; }

 private:
  void Hit(const marrowKite::battle::AttackAction& action, Role& attacker, Role& target, int damage,
           float distance);
  void Dodge(Role& target);
  void Block(Role& attacker, Role& target);
  void PerfectBlock(Role& attacker, Role& target);
  void SubmitPoiseDamage(int sender, const Role& source, const Role& target, int amount, int type);
  // The BlockAction of a block, with the blocker as sender.
  void SubmitBlock(const Role& blocker, const Role& attacker, bool perfect);
  void ReactNode(const Role& role, float dis, float time) const;
  void AddEffect(std::string_view path, const Role& role, BindPoints point, bool follow) const;
  void PlayOneShot(std::string_view id, float guard) const;

  UnitSystem* m_unitSystem = nullptr;
  SkillSystem* m_skillSystem = nullptr;
  bool m_observing = false;
  std::vector<std::string_view> blockAudios;
  std::vector<std::string_view> blockAudiosPerfect;
  std::vector<std::shared_ptr<Asset>> m_preloaded;  // the block effects' prefabs
  std::optional<int> m_lastPlayerHitMs;
};

}  // namespace vornel
