#pragma once

#include "core/HandlerList.h"
#include "core/IUnitResolver.h"
#include "core/NotificationHandler.h"
#include "core/ObjectRef.h"
#include "core/Telegram.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace corvid::AI {

// The battle's message dispatcher: integer telegrams between units and
// string-keyed notifications filtered by sender. One per battle, created by the unit system
// when the battle container starts. Every delivery is synchronous and re-entrant: a handler
// may send or post, and the nested delivery completes before the outer one continues. There
// is no delayed delivery. Main thread only.
class MessageDispatcher {
 public:
  static constexpr int SENDER_ID_IRRELEVANT = -1;
  static constexpr int RECEIVER_ALL = -1;

  // `unitSystem` is not owned and must outlive the dispatcher (the unit system owns it).
  explicit MessageDispatcher(IUnitResolver& unitSystem);
  MessageDispatcher(const MessageDispatcher&) = delete;
  MessageDispatcher& operator=(const MessageDispatcher&) = delete;

  // receiver >= 0 (any value but -1): the unit's HandleMessage gets one telegram; a UID that is
  // not registered drops it silently. receiver -1: one telegram (receiver -1) goes to every
  // unit of the update list in order, the sender included.
  void DispatchMessage(int sender, int receiver, int msg, vornel::ObjectRef extraInfo = {});

  // Registers for `notificationID` when posted by `sender` (-1: by any sender). An empty
  // handler logs "Can't add a null event handler for notification, <key>" and registers
  // nothing; a handler already in that list is not added again.
  void AddObserver(const NotificationHandler& handler, std::string_view notificationID,
                   int sender = SENDER_ID_IRRELEVANT);

  // Removes the handler from that list if present; the others keep their order. An empty handler
  // logs "Can't remove a null event handler for notification, <key>". Empty lists stay until
  // Clean().
  void RemoveObserver(const NotificationHandler& handler, std::string_view notificationID,
                      int sender = SENDER_ID_IRRELEVANT);

  // Calls, with (sender, e): first the handlers of `sender` (when sender >= 0), then the
  // any-sender handlers. A post with sender -1 reaches only the any-sender handlers. Handlers
  // added or removed during a delivery take effect from the next post.
  void PostNotification(std::string_view notificationID, int sender = SENDER_ID_IRRELEVANT,
                        vornel::ObjectRef e = {});

  // Removes every empty sender list, then every key left without sender lists.
  void Clean();

  // Handlers registered for the key and sender now. For tests.
  std::size_t ObserverCount(std::string_view notificationID,
                            int sender = SENDER_ID_IRRELEVANT) const;
  // Keys in the table (empty ones included until Clean). For tests.
  std::size_t KeyCount() const { return _table.size(); }

 private:
  using List = vornel::HandlerList<NotificationHandler>;
  using ListPtr = std::shared_ptr<List>;
  // Sender lists of one key; few senders per key, so a flat vector of (sender, list).
  using SenderLists = std::vector<std::pair<int, ListPtr>>;

  static ListPtr* FindSender(SenderLists& lists, int sender);
  static const ListPtr* FindSender(const SenderLists& lists, int sender);
  static void Deliver(const ListPtr& slot, int sender, vornel::ObjectRef e);

  IUnitResolver& m_unitSystem;
  // Observers by key, then by sender (-1 = any). `_invoking` is the `invoking` mark of each
  // list (see vornel::HandlerList).
  std::unordered_map<std::string, SenderLists, vornel::StringKeyHash, std::equal_to<>> _table;
};

}  // namespace corvid::AI
