#pragma once

// Buff kinds of poise damage, deaths and the run, and the marker kinds that only carry
// effects, life and values.

#include "battle/buffs/BaseBuff.h"
#include "core/ObjectRef.h"

namespace marrowKite::battle {

// Block poise damage on the owner is halved, rounding the remainder up (x - x / 2).
class DefensePoiseBuff : public BaseBuff {
 public:
  void InitBuff() override;
  void Clear(bool isRecover) override;

 private:
  void OnPoisePre(int sender, vornel::ObjectRef payload);
};

// The owner's block and hit poise damage += amount x 3 / 10.
class RockBuff : public BaseBuff {
 public:
  void InitBuff() override;
  void Clear(bool isRecover) override;

 private:
  void OnPoisePre(int sender, vornel::ObjectRef payload);
};

// Any other role's death heals the owner by value 1 per mille of its max health.
class KillHealBuff : public BaseBuff {
 public:
  void SetValue(const std::vector<int>& values) override;
  void InitBuff() override;
  void Clear(bool isRecover) override;
  int Rate = 0;  // per mille

 private:
  void OnDeadEff(int sender, vornel::ObjectRef payload);
};

// Cancels the owner's death once, at full health, spending one of the run's revivals; gone at
// once when the run has none left.
class RebornBuff : public BaseBuff {
 public:
  void InitBuff() override;
  void Clear(bool isRecover) override;

 private:
  void OnDeadValidate(int sender, vornel::ObjectRef payload);
  // The run's revivals left, or nullptr outside a run.
  int* RestartTime() const;
};

// While it lasts on the player, the run's gold bonus is 300 per mille higher.
class ExtraGoldBuff : public BaseBuff {
 public:
  static constexpr int Bonus = 300;  // per mille
  void InitBuff() override;
  void Clear(bool isRecover) override;

 private:
  void Apply(int amount);
  bool m_applied = false;
};

// The stun marker (buff 10002, group "DizBuff"): effects and life only.
class DizBuff : public BaseBuff {};

// Marker kinds: they keep their values but change no action.
class CurseBuff : public BaseBuff {
 public:
  void SetBaseValue(const std::vector<int>& values) override;
  int Rate = 0;
};

class DamageAddBuff : public BaseBuff {
 public:
  void SetValue(const std::vector<int>& values) override;
  int Rate = 0;
  int BuffId = 0;
};

class FireBuff : public BaseBuff {
 public:
  static constexpr int Period = 1000;  // ms
  void SetBaseValue(const std::vector<int>& values) override;
  void UpdateLogic(int deltaTime) override;
  int Rate = 0;
  int Counter() const { return m_counter; }

 private:
  int m_counter = 0;
};

class GhostBuff : public BaseBuff {
 public:
  void SetValue(const std::vector<int>& values) override;
  int Dodge = 0;
  int MagicalPlus = 0;
};

class HeavyWeaponBuff : public BaseBuff {
 public:
  void SetValue(const std::vector<int>& values) override;
  int PoiseDamageRate = 0;
};

class RustyWeaponEffectBuff : public BaseBuff {
 public:
  void SetBaseValue(const std::vector<int>& values) override;
  int Rate = 0;
};

class SkeletonBuff : public BaseBuff {
 public:
  void SetValue(const std::vector<int>& values) override;
  int MagicalRes = 0;
  int CriticalModder = 0;
};

}  // namespace marrowKite::battle
