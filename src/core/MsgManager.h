#pragma once

#include "core/HandlerList.h"
#include "core/Manager.h"
#include "core/MsgData.h"
#include "core/MsgHandler.h"
#include "core/ObjectRef.h"

#include <concepts>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace vornel {

// The global, string-keyed publish/subscribe bus. Handlers registered for a
// key are called at once, synchronously, in registration order. Keys are the constants of
// MsgDefine; an empty string_view stands for "none". Main thread only.
//
// Re-entrancy: handlers may send (also the key being delivered) and add or remove handlers of
// any key. A list that is being walked is replaced by a copy before it is changed, so the walk
// in progress sees the list as it was when its send began.
class MsgManager : public Manager<MsgManager> {
 public:
  // Registers `handler` for `msgType`, after the ones already there; an equal handler already
  // registered for the key is not added again. A handler added during the delivery of its key
  // is first called by the next send. An empty handler throws std::invalid_argument.
  void AddObserver(std::string_view msgType, const MsgHandler& handler);

  // Removes the handler equal to `handler`: the list's last handler takes its place (so the
  // order of the rest changes). Nothing happens when the key or the handler is absent.
  void RemoveObserver(std::string_view msgType, const MsgHandler& handler);

  // Removes every handler bound to `receiver`, under every key (an object going away takes
  // all its subscriptions with it). Safe during a delivery, like RemoveObserver.
  void RemoveObserversOf(const void* receiver);

  // Delivers `msg` to every handler of `msgType`, then puts it back into the pool. The bus
  // owns `msg` in every case: an empty key (logged as the error "A notification name is
  // required") or a key without a list drops the record undelivered (freed, not pooled).
  // A handler's exception propagates to the sender; the handlers after it are not called (the
  // record still goes back to the pool). A null `msg` is replaced by a fresh record; a record
  // that is already back in the pool throws std::logic_error before anything is delivered.
  void SendMessage(std::string_view msgType, MsgData* msg);

  // Convenience forms: each takes a fresh record from the pool, fills the
  // listed fields and sends it.
  void SendMessage(std::string_view msgType);                                  // none
  void SendMessage(std::string_view msgType, int arg);                         // arg1
  void SendMessage(std::string_view msgType, int arg1, int arg2);              // arg1, arg2
  void SendMessage(std::string_view msgType, std::string_view arg, int arg1);  // msg1, arg1
  void SendMessage(std::string_view msgType, int arg1, int arg2, int arg3);    // arg1..arg3
  template <std::same_as<bool> B>                                              // boolArg
  void SendMessage(std::string_view msgType, B arg) {
    SendBool(msgType, arg);
  }
  void SendMessage(std::string_view msgType, float f);                      // float1
  void SendMessage(std::string_view msgType, float f1, float f2);           // float1, float2
  void SendMessage(std::string_view msgType, float f1, bool ison);          // float1, boolArg
  void SendMessage(std::string_view msgType, int id, float f1, bool ison);  // arg1, float1, boolArg
  void SendMessage(std::string_view msgType, std::string_view arg);         // msg1
  void SendMessage(std::string_view msgType, const char* arg) {             // msg1
    SendMessage(msgType, std::string_view(arg));
  }
  void SendMessage(std::string_view msgType, std::string_view msg1, int arg,
                   std::string_view msg2);                     // msg1, arg1, msg2
  void SendMessage(std::string_view msgType, ObjectRef data);  // data

  // Handlers registered for `msgType` now (0 when the key has no list). For tests.
  std::size_t ObserverCount(std::string_view msgType) const;
  // True when a list (maybe empty) exists for the key: lists are never removed.
  bool HasList(std::string_view msgType) const;

 private:
  friend class Singleton<MsgManager>;
  MsgManager() = default;

  using List = HandlerList<MsgHandler>;
  using ListPtr = std::shared_ptr<List>;

  void SendBool(std::string_view msgType, bool arg);
  // The table's list for the key, replaced by a copy first when it is being walked.
  List& ListForChange(ListPtr& slot);

  // m_table: key -> handlers in registration order. m_invoking is the `invoking` mark of
  // each list (see HandlerList).
  std::unordered_map<std::string, ListPtr, StringKeyHash, std::equal_to<>> m_table;
};

}  // namespace vornel
