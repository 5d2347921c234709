#pragma once

#include "core/NotificationHandler.h"
#include "core/ObjectRef.h"

#include <string_view>

namespace vornel {

class Unit;

// Short forms for units, through the dispatcher of the unit system the unit is registered
// with. A unit that was never registered (or a battle not started) sends nothing (quietly)
// and subscribes nothing (with an error naming its UID).
struct UnitExtensions {
  // A telegram with the unit's UID as sender.
  static void DispatchMessage(const Unit& unit, int receiver, int msg, ObjectRef extraInfo = {});
  // A notification with the unit's UID as sender.
  static void PostNotification(const Unit& unit, std::string_view notificationID,
                               ObjectRef payload = {});
  // The notification from any sender.
  static void AddObserver(const Unit& unit, std::string_view notificationID,
                          const corvid::AI::NotificationHandler& handler);
  static void RemoveObserver(const Unit& unit, std::string_view notificationID,
                             const corvid::AI::NotificationHandler& handler);
  // The notification only when this unit posts it.
  static void AddLocalObserver(const Unit& unit, std::string_view notificationID,
                               const corvid::AI::NotificationHandler& handler);
  static void RemoveLocalObserver(const Unit& unit, std::string_view notificationID,
                                  const corvid::AI::NotificationHandler& handler);
};

}  // namespace vornel
