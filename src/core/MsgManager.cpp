/*
 * Delivers records synchronously to the handlers listed under a string key. The convenience sends
 * fill a pooled record and funnel into the SendMessage that takes a MsgData pointer, which checks
 * it, walks the key's list and gives the record up. Adding and removing go through ListForChange,
 * so the walk and the changes coordinate through each list's invoking mark and the shared pointers
 * in m_table.
 */
#include "core/MsgManager.h"

#include <algorithm>

#include "engine/Log.h"

#include <stdexcept>

namespace vornel {

namespace {

// Unmarks the walked list and returns the record to the pool, also when a handler throws.
struct DeliveryScope {
  // Declared after the walk's own ListPtr and so destroyed before it, which keeps this reference
  // valid even if the table has dropped the list.
  HandlerList<MsgHandler>& list;
  MsgData* msg;
  ~DeliveryScope() {
    list.invoking = false;
    msg->Release();
  }
};

}  // namespace

// Reassigning the slot affects later lookups only; the walk holds its own shared pointer to the
// old list.
MsgManager::List& MsgManager::ListForChange(ListPtr& slot) {
  if (slot->invoking) slot = slot->Copy();
  return *slot;
}

void MsgManager::AddObserver(std::string_view msgType, const MsgHandler& handler) {
  if (handler.IsEmpty()) {
    throw std::invalid_argument("MsgManager::AddObserver: empty handler for \"" +
                                std::string(msgType) + "\"");
  }
  auto it = m_table.find(msgType);
  if (it == m_table.end()) {
    it = m_table.emplace(std::string(msgType), std::make_shared<List>()).first;
  }
  // Tested before ListForChange, so a duplicate never causes a copy of a walked list.
  if (it->second->Contains(handler)) return;
  ListForChange(it->second).handlers.push_back(handler);
}

void MsgManager::RemoveObserver(std::string_view msgType, const MsgHandler& handler) {
  auto it = m_table.find(msgType);
  if (it == m_table.end() || !it->second->Contains(handler)) return;
  // The order changes: removing B from A, B, C, D leaves A, D, C.
  ListForChange(it->second).SwapRemove(handler);
}

void MsgManager::RemoveObserversOf(const void* receiver) {
  // Without this, every handler whose Receiver() is null would match and be removed.
  if (receiver == nullptr) return;
  for (auto& [key, slot] : m_table) {
    const auto bound = [receiver](const MsgHandler& h) { return h.Receiver() == receiver; };
    // Lists without a match are skipped, so a walked one is not copied for nothing.
    if (std::none_of(slot->handlers.begin(), slot->handlers.end(), bound)) continue;
    auto& handlers = ListForChange(slot).handlers;
    // Unlike RemoveObserver, this keeps the remaining handlers in order.
    handlers.erase(std::remove_if(handlers.begin(), handlers.end(), bound), handlers.end());
  }
}

void MsgManager::SendMessage(std::string_view msgType, MsgData* msg) {
  if (msg == nullptr) msg = MsgData::Obtain();
  // A pooled record may be handed out again by Obtain during the delivery; refuse it before
  // any handler sees it rather than fail when it is released a second time.
  if (msg->IsPooled()) {
    throw std::logic_error("MsgManager::SendMessage: the record for \"" + std::string(msgType) +
                           "\" is already back in the pool (sent or released before)");
  }
  // Must follow the pooled check: Discard would otherwise free a record the pool still holds.
  if (msgType.empty()) {
    engine::Log::Error("A notification name is required");
    MsgData::Discard(msg);
    return;
  }
  auto it = m_table.find(msgType);
  // Only a key that never had an observer ends here; an emptied list is walked zero times and its
  // record returns to the pool.
  if (it == m_table.end()) {
    MsgData::Discard(msg);
    return;
  }
  // Hold the list: handlers may replace it in the table (copy-on-write) during the walk.
  ListPtr list = it->second;
  list->invoking = true;
  DeliveryScope scope{*list, msg};
  // The length is read anew each step: after a nested send of the same key has unmarked the
  // list, changes act on it in place.
  for (std::size_t i = 0; i < list->handlers.size(); ++i) {
    // Copied because an in-place change during the call may move or overwrite the list's element.
    const MsgHandler handler = list->handlers[i];
    handler(*msg);
  }
}

void MsgManager::SendMessage(std::string_view msgType) {
  SendMessage(msgType, MsgData::Obtain());
}

void MsgManager::SendMessage(std::string_view msgType, int arg) {
  MsgData* msg = MsgData::Obtain();
  msg->arg1 = arg;
  SendMessage(msgType, msg);
}

void MsgManager::SendMessage(std::string_view msgType, int arg1, int arg2) {
  MsgData* msg = MsgData::Obtain();
  msg->arg1 = arg1;
  msg->arg2 = arg2;
  SendMessage(msgType, msg);
}

void MsgManager::SendMessage(std::string_view msgType, std::string_view arg, int arg1) {
  MsgData* msg = MsgData::Obtain();
  msg->msg1.assign(arg);
  msg->arg1 = arg1;
  SendMessage(msgType, msg);
}

void MsgManager::SendMessage(std::string_view msgType, int arg1, int arg2, int arg3) {
  MsgData* msg = MsgData::Obtain();
  msg->arg1 = arg1;
  msg->arg2 = arg2;
  msg->arg3 = arg3;
  SendMessage(msgType, msg);
}

// Reached through the header's template, which accepts exactly bool, so no pointer or number
// becomes a flag by conversion.
void MsgManager::SendBool(std::string_view msgType, bool arg) {
  MsgData* msg = MsgData::Obtain();
  msg->boolArg = arg;
  SendMessage(msgType, msg);
}

void MsgManager::SendMessage(std::string_view msgType, float f) {
  MsgData* msg = MsgData::Obtain();
  msg->float1 = f;
  SendMessage(msgType, msg);
}

void MsgManager::SendMessage(std::string_view msgType, float f1, float f2) {
  MsgData* msg = MsgData::Obtain();
  msg->float1 = f1;
  msg->float2 = f2;
  SendMessage(msgType, msg);
}

void MsgManager::SendMessage(std::string_view msgType, float f1, bool ison) {
  MsgData* msg = MsgData::Obtain();
  msg->float1 = f1;
  msg->boolArg = ison;
  SendMessage(msgType, msg);
}

void MsgManager::SendMessage(std::string_view msgType, int id, float f1, bool ison) {
  MsgData* msg = MsgData::Obtain();
  msg->arg1 = id;
  msg->float1 = f1;
  msg->boolArg = ison;
  SendMessage(msgType, msg);
}

void MsgManager::SendMessage(std::string_view msgType, std::string_view arg) {
  MsgData* msg = MsgData::Obtain();
  msg->msg1.assign(arg);
  SendMessage(msgType, msg);
}

void MsgManager::SendMessage(std::string_view msgType, std::string_view msg1, int arg,
                             std::string_view msg2) {
  MsgData* msg = MsgData::Obtain();
  msg->msg1.assign(msg1);
  msg->arg1 = arg;
  msg->msg2.assign(msg2);
  SendMessage(msgType, msg);
}

// The reference does not own its object, which must stay alive until this call returns; handlers
// must not keep it.
void MsgManager::SendMessage(std::string_view msgType, ObjectRef data) {
  MsgData* msg = MsgData::Obtain();
  msg->data = data;
  SendMessage(msgType, msg);
}

// Counts the table's current list, so a change made during a delivery shows at once, even while
// the walk continues on the old list.
std::size_t MsgManager::ObserverCount(std::string_view msgType) const {
  auto it = m_table.find(msgType);
  return it == m_table.end() ? 0 : it->second->handlers.size();
}

bool MsgManager::HasList(std::string_view msgType) const {
  return m_table.contains(msgType);
}

}  // namespace vornel
