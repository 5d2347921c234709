#pragma once

// Buff kinds that mark or answer blows (AttackAction and BlockAction phases). "The owner's
// attack" is an AttackAction whose source is the owner; "aimed at the owner" one whose target
// is. Draws are uniform 0 .. 999 from the shared random source.

#include "battle/buffs/BaseBuff.h"
#include "core/ObjectRef.h"

namespace marrowKite::battle {

struct AttackAction;

// Counts the owner's attacks against BaseCount (never set, so 0): its hook runs on every
// attack and does nothing.
class AttackEffectBuff : public BaseBuff {
 public:
  void InitBuff() override;
  void Clear(bool isRecover) override;
  int BaseCount = 0;
  int Count() const { return m_count; }

 protected:
  virtual void OnEffect(AttackAction& action) { (void)action; }

 private:
  void OnAttackPre(int sender, vornel::ObjectRef payload);
  int m_count = 0;
};

// Blows on the owner (not stunned) are blocked with value 1 per mille, else perfectly blocked
// with value 1 + value 2.
class BlockBuff : public BaseBuff {
 public:
  void SetValue(const std::vector<int>& values) override;
  void InitBuff() override;
  void Clear(bool isRecover) override;
  int BlockRate = 0;
  int PerfectRate = 0;

 private:
  void OnAttackValidate(int sender, vornel::ObjectRef payload);
};

// Every 8000 ms one normal block of a blow on the owner becomes perfect.
class FocusBuff : public BaseBuff {
 public:
  static constexpr int CoolDown = 8000;  // ms
  void InitBuff() override;
  void UpdateLogic(int deltaTime) override;
  void Clear(bool isRecover) override;
  int Remaining() const { return m_remaining; }

 private:
  void OnAttackPre(int sender, vornel::ObjectRef payload);
  int m_remaining = CoolDown;
};

// The owner's blows that are neither break-block nor perfectly blocked lose their block mark
// with value 1 per mille.
class ForceAttackBuff : public BaseBuff {
 public:
  void SetValue(const std::vector<int>& values) override;
  void InitBuff() override;
  void Clear(bool isRecover) override;
  int Rate = 0;

 private:
  void OnAttackPre(int sender, vornel::ObjectRef payload);
};

// The owner's blows ignore normal blocks; charged for 3000 ms, a blow adds a magical hit of
// three times the owner's attack, replacing the blow's own hit sound and effect.
class ThunderBuff : public BaseBuff {
 public:
  static constexpr int ChargeTime = 3000;  // ms
  void InitBuff() override;
  void UpdateLogic(int deltaTime) override;
  void Clear(bool isRecover) override;
  bool Charged() const { return m_remaining <= 0; }
  int Remaining() const { return m_remaining; }

 private:
  void OnAttackValidate(int sender, vornel::ObjectRef payload);
  void OnAttackPre(int sender, vornel::ObjectRef payload);
  int m_remaining = ChargeTime;
};

// A perfect block by the owner heals (max - current health) / 20, at least 1.
class SelfBuff : public BaseBuff {
 public:
  void InitBuff() override;
  void Clear(bool isRecover) override;

 private:
  void OnAttackEff(int sender, vornel::ObjectRef payload);
};

// A perfect block by the owner answers, 0.3 s later, with a magical hit of 1.2 times the
// owner's attack on the attacker.
class SnowBuff : public BaseBuff {
 public:
  static constexpr float CounterDelay = 0.3f;  // s
  void InitBuff() override;
  void Clear(bool isRecover) override;

 private:
  void OnAttackEff(int sender, vornel::ObjectRef payload);
};

// Perfect blocks store up to 3 charges; each of the owner's attacks spends one for a magical
// hit of the owner's attack 0.1 s later.
class StormBuff : public BaseBuff {
 public:
  static constexpr int MaxCharges = 3;
  static constexpr float HitDelay = 0.1f;  // s
  void InitBuff() override;
  void Clear(bool isRecover) override;
  int Charges() const { return m_charges; }

 private:
  void OnBlockEff(int sender, vornel::ObjectRef payload);
  void OnAttackEff(int sender, vornel::ObjectRef payload);
  void Fresh() const;
  int m_charges = 0;
};

// The owner's unblocked blows add a magical hit of max health / 100.
class DraonHeartBuff : public BaseBuff {
 public:
  void InitBuff() override;
  void Clear(bool isRecover) override;

 private:
  void OnAttackEff(int sender, vornel::ObjectRef payload);
};

// Every fifth unblocked blow of the owner adds, 0.2 s later, a magical hit of the owner's
// attack (taken at the fifth blow).
class HellBuff : public BaseBuff {
 public:
  static constexpr int Every = 5;
  static constexpr float HitDelay = 0.2f;  // s
  void InitBuff() override;
  void Clear(bool isRecover) override;
  int Count() const { return m_count; }

 private:
  void OnAttackEff(int sender, vornel::ObjectRef payload);
  int m_count = 0;
};

}  // namespace marrowKite::battle
