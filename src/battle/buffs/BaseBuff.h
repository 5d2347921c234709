#pragma once

#include "core/NotificationHandler.h"
#include "math/VFactor.h"

#include <memory>
#include <string_view>
#include <vector>

namespace vornel {
class BuffCfg;
class Role;
class SkillSystem;
class UnitSystem;
}  // namespace vornel

namespace marrowKite::battle {

// A timed or permanent modifier on a role. Each kind derives from BaseBuff and, in InitBuff,
// subscribes to the action phases it reacts to; Clear unsubscribes. Life in seconds as an
// exact rational; 0 or less: permanent.
class BaseBuff {
 public:
  static constexpr int NotGiven = -1000;  // m_modifiedLifeTime before a caller gives a life

  virtual ~BaseBuff();

  // Virtual operations in slot order.
  virtual void SetValue(const std::vector<int>& values);      // a passive skill's values
  virtual void SetBaseValue(const std::vector<int>& values);  // the config's BaseValues
  // Restarts the life; the first time also creates the effects; tells the player's buff bar.
  virtual void InitBuff();
  // Starts the buff if needed, then counts its life down (ms); clears it when it runs out.
  virtual void UpdateLogic(int deltaTime);
  // Ends the buff. isRecover: it is being refreshed in place, so its lasting effect stays.
  virtual void Clear(bool isRecover);
  // A buff of the same group was added again: the life restarts.
  virtual void OnReplace();

  // Records the systems, config and owner; a life with a non-zero denominator overrides the
  // config's; then SetBaseValue(config.BaseValues).
  void Setup(const vornel::BuffCfg* config, vornel::Role* owner, vornel::VFactor lifeTime);

  const vornel::BuffCfg* Config() const { return m_config; }
  vornel::Role* Owner() const { return m_owner; }
  // Remaining life in ms (truncated); for tests and the status screen.
  int LifeMs() const;

  const vornel::BuffCfg* m_config = nullptr;
  vornel::Role* m_owner = nullptr;
  bool started = false;
  vornel::UnitSystem* m_unitSystem = nullptr;
  vornel::SkillSystem* m_skillSystem = nullptr;
  bool IsRemoved = false;
  vornel::VFactor m_modifiedLifeTime{NotGiven, 1};
  vornel::VFactor m_lifeTime{0, 1};
  int m_vfx = -1;  // lasting effect handle, -1: none

 protected:
  bool OwnerIsPlayer() const;
  // Subscribes / unsubscribes `handler` to a notification from any sender.
  void Observe(std::string_view key, const corvid::AI::NotificationHandler& handler);
  void Unobserve(std::string_view key, const corvid::AI::NotificationHandler& handler);
  // The player's buff bar: "BATTLE_PLAYER_BUFF_FRESH" (id, fill, ready), player only.
  void FreshBar(float fill, bool ready) const;
  // Presentation helpers; nothing without an effect system.
  void EffectOn(const vornel::Role& role, std::string_view path) const;
  void FirstVfxOn(const vornel::Role& role) const;  // VFXs[0] on the body, following
  void FirstAudio() const;                          // Audios[0], guard 0.1 s

  // The registered role with that UID, or nullptr.
  vornel::Role* RoleOf(int uid) const;
  // The chase (combo) count of the skill system; 0 without one.
  int ChaseCount() const;
  // Current health += amount (pending) and VFXs[0] on the owner's body.
  void HealOwner(int amount);
  // An extra Magical damage of source Buff from the owner to `targetUID`, submitted now with
  // the owner as sender.
  void SubmitBuffDamage(int targetUID, int damage) const;
  // The same `delay` seconds of rendered time later, with VFXs[0] on the target's body and
  // Audios[0]; nothing then when the target is gone or dead. Safe if the buff ends first.
  void SubmitBuffDamageLater(int targetUID, int damage, float delay) const;

 private:
  // One delayed extra hit, pooled process-wide (main thread only).
  struct PendingDamage {
    vornel::SkillSystem* skills = nullptr;
    vornel::UnitSystem* units = nullptr;
    const vornel::BuffCfg* config = nullptr;
    int sourceUID = -1;
    int targetUID = -1;
    int damage = 0;

    static PendingDamage* Obtain();
    // Returns the record to the pool, then lands the hit unless the target is gone or dead.
    void Fire();

   private:
    static std::vector<std::unique_ptr<PendingDamage>>& All();
    static std::vector<PendingDamage*>& Idle();
  };
};

}  // namespace marrowKite::battle
