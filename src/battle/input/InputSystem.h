#pragma once

#include "core/Aspect.h"
#include "core/IStart.h"
#include "core/IUpdate.h"

namespace vornel {

class SkillSystem;
class WorldSystem;

// Turns the player's touches into attack and block requests for the player's role, and
// repeats the attack while auto-attack is on and no block was asked for since.
class InputSystem : public corvid::common::container::Aspect,
                    public corvid::common::structures::IStart,
                    public corvid::common::structures::IUpdate {
 public:
  static constexpr float AutoAttackInterval = 0.1f;  // seconds

  // Finds the world and skill systems.
  void OnStart() override;
  // Auto-attack; deltaTime: rendered frame time in seconds.
  void OnUpdate(float deltaTime) override;

  // While locked every input is ignored; it follows the battle's pause.
  void Pause(bool on) { Lock = on; }

  // The basic attack against the current enemy (accepted only while the player's role is
  // idle); arms auto-attack either way. Nothing when locked or without a living enemy.
  void OnClickAttack();
  // Raises the block (held until OnLongTouchEnd); stops auto-attack. Nothing when locked or
  // with the player's role dead.
  void OnLongTouchBlock();
  // Lowers a raised block or drops a queued one.
  void OnLongTouchEnd();
  void OnClickBlock() {}
  void OnLongTouchAttack() {}

  bool Lock = false;
  float cache = 0.0f;  // seconds to the next auto-attack
  int State = 0;       // 1 after an attack request, 0 after a block request

 private:
  WorldSystem* m_worldSys = nullptr;
  SkillSystem* m_skillSys = nullptr;
};

}  // namespace vornel
