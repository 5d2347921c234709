#pragma once

#include <cstddef>

namespace corvid::AI {

struct Telegram;

// What the dispatcher needs of a battle unit: the receiving end of a telegram. The battle's
// `Unit` implements it (its `HandleMessage`). True = handled.
class ITelegramReceiver {
 public:
  virtual bool HandleMessage(const Telegram& telegram) = 0;
  // False only when a telegram with this id can change nothing in the receiver (it ignores
  // the id whoever sends it). Telegrams to all units pass such receivers by.
  virtual bool MayReactTo(int msg) const {
    (void)msg;
    return true;
  }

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
// - `BroadcastCount(msg)` / `BroadcastAt(msg, i)`: the same list without the receivers that
//   cannot react to `msg` (by default the whole list). A resolver keeps these per id, so a
//   telegram to all units costs as many calls as there are units it can concern.
class IUnitResolver {
 public:
  virtual ITelegramReceiver* GetReceiverByID(int uid) = 0;
  virtual std::size_t ReceiverCount() const = 0;
  virtual ITelegramReceiver* ReceiverAt(std::size_t index) = 0;
  virtual std::size_t BroadcastCount(int msg) {
    (void)msg;
    return ReceiverCount();
  }
  virtual ITelegramReceiver* BroadcastAt(int msg, std::size_t index) {
    (void)msg;
    return ReceiverAt(index);
  }

 protected:
  ~IUnitResolver() = default;
};

}  // namespace corvid::AI
