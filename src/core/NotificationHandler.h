#pragma once

#include "core/Delegate.h"
#include "core/ObjectRef.h"

namespace corvid::AI {

// A handler of the dispatcher's notifications: called with (sender UID,
// payload). Bound from an object and a method, or from a free function; two handlers bound to
// the same object and method are the same handler:
//
//   dispatcher.AddObserver(NotificationHandler(this, &LifeBar::OnHp), hpKey, role->UID);
using NotificationHandler = vornel::Delegate<void(int, vornel::ObjectRef)>;

}  // namespace corvid::AI
