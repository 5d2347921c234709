/*
 * Forwards messages, notifications and subscriptions from a unit to the dispatcher of its unit
 * system. Each call looks the dispatcher up afresh through DispatcherOf and does nothing when
 * there is none, so callers need no check of their own. The two local forms pass the unit's UID as
 * a third argument to limit the observer to that sender; the plain forms leave it out.
 */
#include "battle/units/UnitExtensions.h"

#include "battle/units/Unit.h"
#include "battle/units/UnitSystem.h"
#include "engine/Log.h"

namespace vornel {

namespace {

// Sends from a unit outside a battle are dropped quietly (a role entering its first state
// while being built says so to nobody); subscriptions that cannot be made are errors.
corvid::AI::MessageDispatcher* DispatcherOf(const Unit& unit, std::string_view what,
                                            bool quiet = false) {
  UnitSystem* system = unit.System();
  // A unit can know its system before OnStart has made the dispatcher, so either step may end in
  // null.
  corvid::AI::MessageDispatcher* dispatcher = system ? system->Dispatcher() : nullptr;
  if (dispatcher == nullptr && !quiet) {
    engine::Log::Error("UnitExtensions::{}: unit {} is in no started battle; nothing done", what,
                       unit.UID);
  }
  return dispatcher;
}

}  // namespace

void UnitExtensions::DispatchMessage(const Unit& unit, int receiver, int msg, ObjectRef extraInfo) {
  if (auto* d = DispatcherOf(unit, "DispatchMessage", true)) {
    d->DispatchMessage(unit.UID, receiver, msg, extraInfo);
  }
}

void UnitExtensions::PostNotification(const Unit& unit, std::string_view notificationID,
                                      ObjectRef payload) {
  if (auto* d = DispatcherOf(unit, "PostNotification", true)) {
    // The argument order differs from DispatchMessage: the id comes first here and the sender
    // second.
    d->PostNotification(notificationID, unit.UID, payload);
  }
}

void UnitExtensions::AddObserver(const Unit& unit, std::string_view notificationID,
                                 const corvid::AI::NotificationHandler& handler) {
  if (auto* d = DispatcherOf(unit, "AddObserver")) d->AddObserver(handler, notificationID);
}

void UnitExtensions::RemoveObserver(const Unit& unit, std::string_view notificationID,
                                    const corvid::AI::NotificationHandler& handler) {
  if (auto* d = DispatcherOf(unit, "RemoveObserver")) d->RemoveObserver(handler, notificationID);
}

void UnitExtensions::AddLocalObserver(const Unit& unit, std::string_view notificationID,
                                      const corvid::AI::NotificationHandler& handler) {
  if (auto* d = DispatcherOf(unit, "AddLocalObserver")) {
    d->AddObserver(handler, notificationID, unit.UID);
  }
}

void UnitExtensions::RemoveLocalObserver(const Unit& unit, std::string_view notificationID,
                                         const corvid::AI::NotificationHandler& handler) {
  if (auto* d = DispatcherOf(unit, "RemoveLocalObserver")) {
    // Passes the same UID as AddLocalObserver did, so that the removal names the observer limited
    // to this sender.
    d->RemoveObserver(handler, notificationID, unit.UID);
  }
}

}  // namespace vornel
