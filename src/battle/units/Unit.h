#pragma once

#include "battle/units/Camp.h"
#include "core/IUnitResolver.h"
#include "core/Telegram.h"

namespace vornel {

class UnitSystem;

// The base of every battle entity. UIDs come from one process-wide counter that starts at 0
// and only counts up, so a UID never names two units, not even across battles.
class Unit : public corvid::AI::ITelegramReceiver {
 public:
  Unit();
  Unit(const Unit&) = delete;
  Unit& operator=(const Unit&) = delete;
  virtual ~Unit();

  // Virtual operations in slot order. Base: false / nothing.
  bool HandleMessage(const corvid::AI::Telegram& telegram) override;
  // Once per rendered frame; seconds.
  virtual void Update(float deltaTime);
  // When the unit system purges the unit from its list.
  virtual void Clear();
  // Once per logic frame; ms.
  virtual void UpdateLogic(int deltaTime);
  // After every unit's logic update.
  virtual void LateUpdateLogic();

  // The unit system the unit is registered with (set by RegisterEntity, kept after
  // unregistering so late senders still reach the battle); nullptr before.
  UnitSystem* System() const { return m_unitSystem; }
  void SetSystem(UnitSystem* system) { m_unitSystem = system; }

  const int UID;
  bool IsRemoved = false;
  vornel::Camp Camp = vornel::Camp::player;
  bool IsAlive = true;
  // The unit system's logic frame in which this unit's UpdateLogic last ran; -1 before.
  int LogicFrameUpdated = -1;

  // The UID the next unit will get (tests).
  static int PeekNextUID();

 private:
  UnitSystem* m_unitSystem = nullptr;
};

}  // namespace vornel
