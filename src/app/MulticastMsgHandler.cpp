/*
 * Keeps an ordered list of handlers and calls a copy of it with one shared record.
 */
#include "app/MulticastMsgHandler.h"

#include "core/MsgData.h"

namespace vornel {

void MulticastMsgHandler::Add(const MsgHandler& handler) {
  if (handler.IsEmpty()) return;
  m_handlers.push_back(handler);
}

void MulticastMsgHandler::Remove(const MsgHandler& handler) {
  for (auto it = m_handlers.rbegin(); it != m_handlers.rend(); ++it) {
    if (*it == handler) {
      // A reverse iterator's base() lies one element further on, so it is advanced first to erase
      // the match itself.
      m_handlers.erase(std::next(it).base());
      return;
    }
  }
}

void MulticastMsgHandler::Invoke(MsgData* msg) {
  if (m_handlers.empty()) return;
  // A snapshot, so a handler that subscribes or unsubscribes does not disturb this call.
  const std::vector<MsgHandler> snapshot = m_handlers;
  // Only a record obtained here is released here, also when a handler throws; the caller's record
  // stays the caller's.
  MsgData* blank = msg == nullptr ? MsgData::Obtain() : nullptr;
  MsgData& record = msg != nullptr ? *msg : *blank;
  try {
    for (const MsgHandler& handler : snapshot) handler(record);
  } catch (...) {
    if (blank != nullptr) blank->Release();
    throw;
  }
  if (blank != nullptr) blank->Release();
}

}  // namespace vornel
