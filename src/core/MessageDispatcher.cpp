/*
 * Delivers integer telegrams to units found through the resolver, and string-keyed notifications
 * to registered handlers. Observers sit in a table by key, then by sender, each pair having its
 * own shared handler list. Posting walks the sender's list and then the any-sender list, marking
 * each as invoking; adding or removing on a marked list replaces it in the table with a changed
 * copy.
 */
#include "core/MessageDispatcher.h"

#include "engine/Log.h"

#include <algorithm>

namespace corvid::AI {

namespace {

// Clears the mark on scope exit, so a handler that throws does not leave its list marked as being
// walked.
struct InvokingScope {
  vornel::HandlerList<NotificationHandler>& list;
  ~InvokingScope() { list.invoking = false; }
};

}  // namespace

MessageDispatcher::MessageDispatcher(IUnitResolver& unitSystem) : m_unitSystem(unitSystem) {}

void MessageDispatcher::DispatchMessage(int sender, int receiver, int msg,
                                        vornel::ObjectRef extraInfo) {
  Telegram telegram;
  telegram.sender = sender;
  telegram.receiver = receiver;
  telegram.msg = msg;
  telegram.extraInfo = extraInfo;
  if (receiver != RECEIVER_ALL) {
    if (ITelegramReceiver* unit = m_unitSystem.GetReceiverByID(receiver)) {
      unit->HandleMessage(telegram);
    }
    return;
  }
  // Units that cannot react to the id would ignore it: only the others are called.
  for (std::size_t i = 0; i < m_unitSystem.BroadcastCount(msg); ++i) {
    // The count is read again on each pass, so units that a handler adds to or drops from the list
    // shift the end of the loop. Null entries are skipped.
    if (ITelegramReceiver* unit = m_unitSystem.BroadcastAt(msg, i)) unit->HandleMessage(telegram);
  }
}

// Linear search by exact sender id, where -1 matches just the any-sender entry. The returned
// pointer aims into the vector, so adding or erasing a sender entry invalidates it.
MessageDispatcher::ListPtr* MessageDispatcher::FindSender(SenderLists& lists, int sender) {
  for (auto& [id, list] : lists) {
    if (id == sender) return &list;
  }
  return nullptr;
}

const MessageDispatcher::ListPtr* MessageDispatcher::FindSender(const SenderLists& lists,
                                                                int sender) {
  for (const auto& [id, list] : lists) {
    if (id == sender) return &list;
  }
  return nullptr;
}

void MessageDispatcher::AddObserver(const NotificationHandler& handler,
                                    std::string_view notificationID, int sender) {
  if (handler.IsEmpty()) {
    engine::Log::Error("Can't add a null event handler for notification, {}", notificationID);
    return;
  }
  auto it = _table.find(notificationID);
  if (it == _table.end()) it = _table.emplace(std::string(notificationID), SenderLists{}).first;
  ListPtr* slot = FindSender(it->second, sender);
  if (slot == nullptr) {
    it->second.emplace_back(sender, std::make_shared<List>());
    slot = &it->second.back().second;
  }
  if ((*slot)->Contains(handler)) return;
  // The walk in progress holds the old list through its own shared_ptr; the table gets a copy, and
  // the new handler goes into that one.
  if ((*slot)->invoking) *slot = (*slot)->Copy();
  (*slot)->handlers.push_back(handler);
}

void MessageDispatcher::RemoveObserver(const NotificationHandler& handler,
                                       std::string_view notificationID, int sender) {
  if (handler.IsEmpty()) {
    engine::Log::Error("Can't remove a null event handler for notification, {}", notificationID);
    return;
  }
  auto it = _table.find(notificationID);
  if (it == _table.end()) return;
  ListPtr* slot = FindSender(it->second, sender);
  if (slot == nullptr || !(*slot)->Contains(handler)) return;
  if ((*slot)->invoking) *slot = (*slot)->Copy();
  // Unlike the bus, the dispatcher keeps the order of the remaining handlers.
  (*slot)->Remove(handler);
}

// Takes the slot by reference but copies the shared_ptr before the first handler runs, since a
// handler may replace or erase the slot itself.
void MessageDispatcher::Deliver(const ListPtr& slot, int sender, vornel::ObjectRef e) {
  // Hold the list: handlers may replace it in the table (copy-on-write) during the walk.
  ListPtr list = slot;
  list->invoking = true;
  InvokingScope scope{*list};
  for (std::size_t i = 0; i < list->handlers.size(); ++i) {
    const NotificationHandler handler = list->handlers[i];
    handler(sender, e);
  }
}

// Posting with sender 7 runs list 7 and then list -1, and both receive 7 as the sender. Posting
// with -1 skips the first part, so the any-sender list is not run twice.
void MessageDispatcher::PostNotification(std::string_view notificationID, int sender,
                                         vornel::ObjectRef e) {
  auto it = _table.find(notificationID);
  if (it == _table.end()) return;
  if (sender >= 0) {
    if (const ListPtr* own = FindSender(it->second, sender)) Deliver(*own, sender, e);
  }
  // Look the key up again: handlers of the sender's list may have changed the table.
  it = _table.find(notificationID);
  // The key can be gone by now if a handler removed the last observers and called Clean.
  if (it == _table.end()) return;
  if (const ListPtr* any = FindSender(it->second, SENDER_ID_IRRELEVANT)) Deliver(*any, sender, e);
}

// Empty sender lists go first, because a key can be erased only once none of its lists remain.
// Keys and lists that still have handlers are untouched.
void MessageDispatcher::Clean() {
  for (auto it = _table.begin(); it != _table.end();) {
    auto& lists = it->second;
    std::erase_if(lists, [](const auto& entry) { return entry.second->handlers.empty(); });
    if (lists.empty()) {
      it = _table.erase(it);
    } else {
      ++it;
    }
  }
}

std::size_t MessageDispatcher::ObserverCount(std::string_view notificationID, int sender) const {
  auto it = _table.find(notificationID);
  if (it == _table.end()) return 0;
  const ListPtr* slot = FindSender(it->second, sender);
  return slot == nullptr ? 0 : (*slot)->handlers.size();
}

}  // namespace corvid::AI
