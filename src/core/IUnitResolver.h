#pragma once

#include <cstddef>

namespace corvid::AI {

struct Telegram;

// What the dispatcher needs of a battle unit: the receiving end of a telegram. The battle's
// `Unit` implements it (its `HandleMessage`). True = handled.
class ITelegramReceiver {
 public:
  virtual bool HandleMessage(const Telegram& telegram) = 0;

 protected:
  ~ITelegramReceiver() = default;
};

// How the dispatcher finds receivers. The battle's `UnitSystem`
// implements it; the dispatcher depends only on this, so it can be built and tested
// without the battle.
//
// - `GetReceiverByID(uid)`: the registered unit with that UID (`GetEntityByID`), or nullptr.
// - `ReceiverCount()` / `ReceiverAt(i)`: the unit system's update list (`AllEntities`) in list
//   order, units marked removed but not yet purged included. A telegram to all units walks it
//   by index, reading the count anew at each step.
class IUnitResolver {
 public:
  virtual ITelegramReceiver* GetReceiverByID(int uid) = 0;
  virtual std::size_t ReceiverCount() const = 0;
  virtual ITelegramReceiver* ReceiverAt(std::size_t index) = 0;

 protected:
  ~IUnitResolver() = default;
};

}  // namespace corvid::AI
