#pragma once

#include "core/Delegate.h"
#include "core/ObjectRef.h"

#include <functional>
#include <span>

namespace vornel {

class MsgData;

// A handler of the message bus: a callback taking one record. Two handlers
// are equal when they name the same receiver object and the same operation, so a screen
// removes the handler it added by building an equal one:
//
//   MsgManager::Instance().AddObserver(MsgDefine::CALLBACK_FRESH_GOLD,
//                                      MsgHandler(this, &LobbyUI::OnFreshGold));
//   ... RemoveObserver(MsgDefine::CALLBACK_FRESH_GOLD, MsgHandler(this, &LobbyUI::OnFreshGold));
//
// Methods may take `MsgData&` or `const MsgData&`; free functions take `MsgData&`.
using MsgHandler = Delegate<void(MsgData&)>;

// The second callback type of the bus, taking an array of objects. Nothing uses it.
using OldMsgHandler = std::function<void(std::span<ObjectRef>)>;

}  // namespace vornel
