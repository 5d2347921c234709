#pragma once

#include "core/ObjectRef.h"

namespace corvid::AI {

// An integer message from one battle unit to one unit or to all. Built by the
// dispatcher for each DispatchMessage and handed to the receivers' HandleMessage at once.
struct Telegram {
  int sender = -1;                   // UID of the sending unit
  int receiver = -1;                 // UID of the receiving unit, or -1 for all units
  int msg = 0;                       // telegram id (MsgDefine::MSG_*)
  double dispatchTime = 0;           // reserved; never set by the dispatcher
  vornel::ObjectRef extraInfo = {};  // payload or none; its type depends on the id
};

}  // namespace corvid::AI
