#pragma once

// Buff kinds that change or answer the owner's damage (DamageAction phases). "Attack damage"
// is a DamageAction with SourceType Attack; extra damage from buffs has source Buff and does
// not trigger them. The chase count is the skill system's combo counter.

#include "battle/buffs/BaseBuff.h"
#include "core/ObjectRef.h"

namespace marrowKite::battle {

struct DamageAction;

// Shared shape: one observer on one DamageAction phase, subscribed while the buff lives.
class DamageReactionBuff : public BaseBuff {
 public:
  void InitBuff() override;
  void Clear(bool isRecover) override;

 protected:
  enum class Phase { validate, pre, eff, laf };
  explicit DamageReactionBuff(Phase phase) : m_phase(phase) {}
  virtual void React(DamageAction& action) = 0;
  bool IsAttackDamageByOwner(const DamageAction& action) const;
  bool IsAimedAtOwner(const DamageAction& action) const;

 private:
  void OnAction(int sender, vornel::ObjectRef payload);
  Phase m_phase;
};

// From a combo above Start: damage += clamp(damage x (count - Start) x PerHit / 1000, 0,
// damage x Cap / 1000). The passive's values may set Start, PerHit and Cap (per mille).
class BattleSpriteBuff : public DamageReactionBuff {
 public:
  BattleSpriteBuff() : DamageReactionBuff(Phase::pre) {}
  void SetValue(const std::vector<int>& values) override;
  int Start = 20;
  int PerHit = 5;
  int Cap = 500;

 protected:
  void React(DamageAction& action) override;
};

// Combo of 5 or less: damage += damage x 35 / 100.
class BladeHeartBuff : public DamageReactionBuff {
 public:
  BladeHeartBuff() : DamageReactionBuff(Phase::pre) {}

 protected:
  void React(DamageAction& action) override;
};

// damage += owner Defense_Point / 2.
class BladeHitBuff : public DamageReactionBuff {
 public:
  BladeHitBuff() : DamageReactionBuff(Phase::pre) {}

 protected:
  void React(DamageAction& action) override;
};

// The owner's blows kill: the target's max health as Real damage.
class HellKillBuff : public DamageReactionBuff {
 public:
  HellKillBuff() : DamageReactionBuff(Phase::pre) {}

 protected:
  void React(DamageAction& action) override;
};

// Any damage to the owner: damage -= damage / 10.
class MonkBuff : public DamageReactionBuff {
 public:
  MonkBuff() : DamageReactionBuff(Phase::pre) {}

 protected:
  void React(DamageAction& action) override;
};

// damage += damage / 5.
class SamuraiBuff : public DamageReactionBuff {
 public:
  SamuraiBuff() : DamageReactionBuff(Phase::pre) {}

 protected:
  void React(DamageAction& action) override;
};

// Blows on the owner: while stunned, its max health as Real damage; otherwise physical blows
// deal 1.
class WuSengBuff : public DamageReactionBuff {
 public:
  WuSengBuff() : DamageReactionBuff(Phase::pre) {}

 protected:
  void React(DamageAction& action) override;
};

// Physical blows on the owner deal 1 while it is not stunned.
class WuSengTBuff : public DamageReactionBuff {
 public:
  WuSengTBuff() : DamageReactionBuff(Phase::pre) {}

 protected:
  void React(DamageAction& action) override;
};

// Any damage by the owner on a combo that is a non-zero multiple of Every: damage x Times. The
// passive's values may set Every and Times.
class XiuluoBuff : public DamageReactionBuff {
 public:
  XiuluoBuff() : DamageReactionBuff(Phase::pre) {}
  void SetValue(const std::vector<int>& values) override;
  int Every = 100;
  int Times = 10;

 protected:
  void React(DamageAction& action) override;
};

// Heals the owner by value 1 per mille of its blows' damage.
class SuckBloodBuff : public DamageReactionBuff {
 public:
  SuckBloodBuff() : DamageReactionBuff(Phase::eff) {}
  void SetValue(const std::vector<int>& values) override;
  int Rate = 0;  // per mille

 protected:
  void React(DamageAction& action) override;
};

// Critical blows heal the owner by damage / 10.
class WarriorBuff : public DamageReactionBuff {
 public:
  WarriorBuff() : DamageReactionBuff(Phase::eff) {}

 protected:
  void React(DamageAction& action) override;
};

// Any damage by the owner on a combo that is a non-zero multiple of Every heals damage x Rate
// / 1000. The passive's values may set Every and Rate (per mille).
class RedDemonBuff : public DamageReactionBuff {
 public:
  RedDemonBuff() : DamageReactionBuff(Phase::laf) {}
  void SetValue(const std::vector<int>& values) override;
  int Every = 10;
  int Rate = 100;

 protected:
  void React(DamageAction& action) override;
};

// A critical blow arms it; the next blow adds a magical hit of the owner's attack.
class YanfanBuff : public DamageReactionBuff {
 public:
  YanfanBuff() : DamageReactionBuff(Phase::eff) {}
  bool Armed() const { return m_armed; }

 protected:
  void React(DamageAction& action) override;

 private:
  bool m_armed = false;
};

}  // namespace marrowKite::battle
