#pragma once

#include <vector>

#include "core/MsgHandler.h"

namespace vornel {

class MsgData;

// A multicast callback of the message-handler shape: handlers run in the order they were
// added. Adding the same handler twice makes it run twice; Remove takes away its last copy.
class MulticastMsgHandler {
 public:
  // An empty handler is ignored.
  void Add(const MsgHandler& handler);
  // Removes the last handler equal to `handler`; nothing when there is none.
  void Remove(const MsgHandler& handler);
  // Calls every handler with `msg`. With no record, they get one blank pooled record for the
  // call. Handlers added or removed during the call take effect from the next call.
  void Invoke(MsgData* msg = nullptr);

  std::size_t Count() const { return m_handlers.size(); }
  bool Empty() const { return m_handlers.empty(); }

 private:
  std::vector<MsgHandler> m_handlers;
};

}  // namespace vornel
