/*
 * Checks the two ways a dispatcher delivers: telegrams go to units found by id or to all listed
 * ones, and notifications go to observers registered under a key, with or without a sender. Both
 * run inside the call, so the order of names in the shared list g_calls is the order of delivery.
 * Fake units and listeners log themselves and then run an optional hook, through which tests send,
 * post, add or remove in the middle of a delivery. The parameterized cases post twice to show what
 * a change does at once and what it does from the next post on.
 */
#include "core/MessageDispatcher.h"
#include "core/MsgDefine.h"

#include "engine/Log.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using corvid::AI::ITelegramReceiver;
using corvid::AI::IUnitResolver;
using corvid::AI::MessageDispatcher;
using corvid::AI::NotificationHandler;
using corvid::AI::Telegram;
using vornel::MsgDefine;
using vornel::ObjectRef;

std::vector<std::string> g_calls;

// Logs itself as "unit", its id, a colon and the message number, then runs the hook. Logging first
// makes nested calls appear after the one that caused them.
struct FakeUnit : ITelegramReceiver {
  explicit FakeUnit(int id) : uid(id) {}
  int uid;
  std::vector<Telegram> received;
  // Kept only to compare addresses between units; the copies in received are what the tests read.
  std::vector<const Telegram*> addresses;
  std::function<void(FakeUnit&, const Telegram&)> during;
  bool HandleMessage(const Telegram& t) override {
    g_calls.push_back("unit" + std::to_string(uid) + ":" + std::to_string(t.msg));
    received.push_back(t);
    addresses.push_back(&t);
    if (during) during(*this, t);
    // The result is false for each unit, and a telegram to all still goes on to the next one.
    return false;
  }
};

// Stands in for the battle's UnitSystem: an id map and an update list.
struct FakeUnitSystem : IUnitResolver {
  // Two views of the same units: the map answers by id, the list gives the order for telegrams to
  // all. A unit can be missing from the first and still be in the second, as between removal and
  // purge.
  std::map<int, FakeUnit*> byId;
  std::vector<FakeUnit*> list;
  void Register(FakeUnit& u) {
    byId[u.uid] = &u;
    list.push_back(&u);
  }
  void Unregister(FakeUnit& u) { byId.erase(u.uid); }  // stays listed until purged
  ITelegramReceiver* GetReceiverByID(int uid) override {
    auto it = byId.find(uid);
    return it == byId.end() ? nullptr : it->second;
  }
  std::size_t ReceiverCount() const override { return list.size(); }
  // Does no range check; an index must be below ReceiverCount.
  ITelegramReceiver* ReceiverAt(std::size_t i) override { return list[i]; }
};

struct Listener {
  explicit Listener(std::string n) : name(std::move(n)) {}
  std::string name;
  std::function<void(Listener&, int, ObjectRef)> during;
  std::vector<int> senders;
  void On(int sender, ObjectRef e) {
    g_calls.push_back(name);
    senders.push_back(sender);
    if (during) during(*this, sender, e);
  }
  void Other(int, ObjectRef) {}
  // The handler points to this listener, so the listener must stay in place while it is
  // registered. Each call builds a new handler that equals the earlier ones.
  NotificationHandler Handler() { return NotificationHandler(this, &Listener::On); }
};

constexpr std::string_view HP = "Health_Point_Dynamic";

class DispatcherTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_calls.clear();
    units.Register(u0);
    units.Register(u1);
    units.Register(u2);
  }
  FakeUnit u0{0}, u1{1}, u2{2};
  FakeUnitSystem units;
  // Built from units, so it must be declared after it.
  MessageDispatcher dispatcher{units};
};

TEST_F(DispatcherTest, TelegramToOneUnitCarriesItsFieldsAndArrivesAtOnce) {
  const int skillCfg = 17;
  dispatcher.DispatchMessage(0, 2, MsgDefine::MSG_SKILL_CHECK, &skillCfg);
  ASSERT_EQ(u2.received.size(), 1u);  // handled inside the call: no delayed delivery
  const Telegram& t = u2.received[0];
  EXPECT_EQ(t.sender, 0);
  EXPECT_EQ(t.receiver, 2);
  EXPECT_EQ(t.msg, 20001);
  EXPECT_EQ(t.dispatchTime, 0.0);
  // The payload was passed as a pointer to const int, so it reads back as const int and not as
  // int.
  ASSERT_NE(t.extraInfo.Get<const int>(), nullptr);
  EXPECT_EQ(*t.extraInfo.Get<const int>(), 17);
  EXPECT_TRUE(u0.received.empty());
  EXPECT_TRUE(u1.received.empty());
}

// An id that never existed and one that was unregistered behave alike: no unit is called and
// nothing is logged, though the unregistered unit is still in the list.
TEST_F(DispatcherTest, TelegramToAnUnknownUnitIsDroppedSilently) {
  engine::LogCapture capture;
  dispatcher.DispatchMessage(0, 99, MsgDefine::MSG_ROLE_DEAD);
  units.Unregister(u1);
  dispatcher.DispatchMessage(0, 1, MsgDefine::MSG_ROLE_DEAD);
  EXPECT_TRUE(g_calls.empty());
  EXPECT_TRUE(capture.Lines().empty());
}

// Telegrams to all follow the list and not the id map, so u1 is still reached after losing its id.
// The sender, unit 2, receives its own telegram, whose receiver field keeps the value -1.
TEST_F(DispatcherTest, TelegramToAllGoesToEveryListedUnitInOrderSenderAndRemovedIncluded) {
  units.Unregister(u1);  // marked removed, not yet purged from the list
  dispatcher.DispatchMessage(2, MessageDispatcher::RECEIVER_ALL, MsgDefine::MSG_AI_BREAK);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"unit0:10003", "unit1:10003", "unit2:10003"}));
  // One telegram, handed to all.
  EXPECT_EQ(u0.addresses[0], u1.addresses[0]);
  EXPECT_EQ(u1.addresses[0], u2.addresses[0]);
  EXPECT_EQ(u2.received[0].receiver, -1);
  EXPECT_EQ(u2.received[0].sender, 2);
}

TEST_F(DispatcherTest, NestedTelegramsCompleteBeforeTheOuterDeliveryContinues) {
  u0.during = [&](FakeUnit&, const Telegram& t) {
    // The nested telegram goes to unit 0 again and runs this same hook; without the test on the
    // message it would recurse without end.
    if (t.msg == MsgDefine::MSG_AI_BREAK)
      dispatcher.DispatchMessage(0, 0, MsgDefine::MSG_ROLE_BREAK);
  };
  dispatcher.DispatchMessage(1, MessageDispatcher::RECEIVER_ALL, MsgDefine::MSG_AI_BREAK);
  EXPECT_EQ(g_calls,
            (std::vector<std::string>{"unit0:10003", "unit0:30002", "unit1:10003", "unit2:10003"}));
}

TEST_F(DispatcherTest, PostReachesTheSendersObserversFirstThenAnySender) {
  Listener own("own"), any("any"), otherSender("otherSender");
  // Registered before own on purpose: own is still called first, so the order comes from the
  // sender rule and not from the time of registration.
  dispatcher.AddObserver(any.Handler(), HP);
  dispatcher.AddObserver(own.Handler(), HP, 1);
  dispatcher.AddObserver(otherSender.Handler(), HP, 2);
  int value = -5;
  ObjectRef seen;
  any.during = [&](Listener&, int, ObjectRef e) { seen = e; };
  dispatcher.PostNotification(HP, 1, &value);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"own", "any"}));
  EXPECT_EQ(any.senders, std::vector<int>{1});
  ASSERT_NE(seen.Get<int>(), nullptr);
  EXPECT_EQ(*seen.Get<int>(), -5);

  g_calls.clear();
  dispatcher.PostNotification(HP);  // no sender: only any-sender observers
  EXPECT_EQ(g_calls, (std::vector<std::string>{"any"}));
  EXPECT_EQ(any.senders.back(), -1);
  // The hook assigned again on this post, so the value from the first one is gone and not merely
  // left unread.
  EXPECT_FALSE(seen);  // payload none

  g_calls.clear();
  dispatcher.PostNotification(HP, 7);  // a sender nobody watches: any-sender observers only
  EXPECT_EQ(g_calls, (std::vector<std::string>{"any"}));

  g_calls.clear();
  // Posting an unknown key is not an error and calls nobody.
  dispatcher.PostNotification("NOBODY", 1);
  EXPECT_TRUE(g_calls.empty());
}

TEST_F(DispatcherTest, NullHandlersAreLoggedAndChangeNothing) {
  engine::LogCapture capture;
  dispatcher.AddObserver(NotificationHandler(), HP);
  dispatcher.RemoveObserver(NotificationHandler(), HP, 3);
  EXPECT_TRUE(
      capture.Contains("Can't add a null event handler for notification, " + std::string(HP)));
  EXPECT_TRUE(
      capture.Contains("Can't remove a null event handler for notification, " + std::string(HP)));
  // Neither refused call leaves an empty key behind.
  EXPECT_EQ(dispatcher.KeyCount(), 0u);
}

TEST_F(DispatcherTest, AHandlerIsRegisteredOnceAndRemovedByAnEqualOne) {
  Listener a("a"), b("b"), c("c");
  dispatcher.AddObserver(a.Handler(), HP);
  // Equal to the first handler by receiver and method, so the second add has no effect.
  dispatcher.AddObserver(NotificationHandler(&a, &Listener::On), HP);
  dispatcher.AddObserver(b.Handler(), HP);
  dispatcher.AddObserver(c.Handler(), HP);
  dispatcher.AddObserver(NotificationHandler(&a, &Listener::Other), HP);  // another method
  // Four stand for a, b, c and the other method of a; counting the repeated add would give five.
  EXPECT_EQ(dispatcher.ObserverCount(HP), 4u);
  dispatcher.RemoveObserver(NotificationHandler(&a, &Listener::On), HP);
  // The same handler under sender 5 is a separate registration, so this removal must not touch the
  // any-sender list.
  dispatcher.RemoveObserver(a.Handler(), HP, 5);  // another sender's list: nothing
  dispatcher.PostNotification(HP);
  // Listener a is still registered with Other, which logs nothing, so its absence shows only that
  // On was removed.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"b", "c"}));  // order kept
}

// One change made in mid-delivery, with the names expected from the post in which it happens and
// from the one after.
struct DeliveryCase {
  const char* name;
  std::function<void(MessageDispatcher&, Listener& a, Listener& b, Listener& c, Listener& d)>
      during;  // run by b on the first post
  std::vector<std::string> firstPost;
  std::vector<std::string> secondPost;
};

class DispatcherDelivery : public DispatcherTest,
                           public ::testing::WithParamInterface<DeliveryCase> {};

TEST_P(DispatcherDelivery, ChangesDuringDeliveryApplyFromTheNextPost) {
  const DeliveryCase& param = GetParam();
  Listener a("a"), b("b"), c("c"), d("d");
  // The hook of b also runs in a nested post and in the second post. Without this flag the nested
  // case would post without end and the other cases would repeat their change.
  bool once = true;
  b.during = [&](Listener&, int, ObjectRef) {
    if (!once) return;
    once = false;
    param.during(dispatcher, a, b, c, d);
  };
  // All three listen to sender 1, so b, which makes the change, has one observer before it and one
  // after it.
  for (Listener* l : {&a, &b, &c}) dispatcher.AddObserver(l->Handler(), HP, 1);
  dispatcher.PostNotification(HP, 1);
  EXPECT_EQ(g_calls, param.firstPost) << param.name;
  g_calls.clear();
  dispatcher.PostNotification(HP, 1);
  EXPECT_EQ(g_calls, param.secondPost) << param.name;
}

INSTANTIATE_TEST_SUITE_P(
    Notifications, DispatcherDelivery,
    ::testing::Values(
        DeliveryCase{"self removal does not cut the delivery short",
                     [](MessageDispatcher& m, Listener&, Listener& b, Listener&, Listener&) {
                       // The delivery under way keeps its own view of the list, so c is neither
                       // skipped nor called twice when b drops out.
                       m.RemoveObserver(b.Handler(), HP, 1);
                     },
                     {"a", "b", "c"},
                     {"a", "c"}},
        DeliveryCase{"a handler added during delivery of the key is not called in it",
                     [](MessageDispatcher& m, Listener&, Listener&, Listener&, Listener& d) {
                       m.AddObserver(d.Handler(), HP, 1);
                     },
                     {"a", "b", "c"},
                     {"a", "b", "c", "d"}},
        DeliveryCase{"an any-sender handler added by a sender handler is called in the same "
                     "post (its list is not being delivered)",
                     [](MessageDispatcher& m, Listener&, Listener&, Listener&, Listener& d) {
                       // The sender's list is delivered first and the any-sender list after it, so
                       // a change to the latter is still seen: d is called within the first post.
                       m.AddObserver(d.Handler(), HP);
                     },
                     {"a", "b", "c", "d"},
                     {"a", "b", "c", "d"}},
        DeliveryCase{"a nested post completes before the outer one continues",
                     [](MessageDispatcher& m, Listener&, Listener&, Listener&, Listener&) {
                       // The outer post calls a and b, the nested one then runs a, b and c in
                       // full, and the outer one ends with its own c.
                       m.PostNotification(HP, 1);
                     },
                     {"a", "b", "a", "b", "c", "c"},
                     {"a", "b", "c"}},
        DeliveryCase{"Clean during delivery keeps the walk alive",
                     [](MessageDispatcher& m, Listener& a, Listener& b, Listener& c, Listener&) {
                       for (Listener* l : {&a, &b, &c}) m.RemoveObserver(l->Handler(), HP, 1);
                       // All lists of the key are empty here and may be dropped while the outer
                       // walk is still inside one of them; c must be called all the same.
                       m.Clean();
                     },
                     {"a", "b", "c"},
                     {}}),
    [](const ::testing::TestParamInfo<DeliveryCase>& info) {
      // Test names may hold only letters, digits and underscores, so the sentences above cannot be
      // used; they appear in the failure message instead.
      return "Case" + std::to_string(info.index);
    });

TEST_F(DispatcherTest, CleanRemovesEmptySenderListsThenEmptyKeys) {
  Listener a("a"), b("b");
  dispatcher.AddObserver(a.Handler(), HP, 1);
  dispatcher.AddObserver(b.Handler(), HP);
  dispatcher.AddObserver(a.Handler(), "OTHER", 3);
  // Removes only the registration under sender 1. The key keeps b in its any-sender list, while
  // "OTHER" has no observer left after the next removal.
  dispatcher.RemoveObserver(a.Handler(), HP, 1);
  dispatcher.RemoveObserver(a.Handler(), "OTHER", 3);
  EXPECT_EQ(dispatcher.KeyCount(), 2u);  // empty lists stay until Clean
  dispatcher.Clean();
  // "OTHER" lost its last list and goes with it; the first key stays because of b.
  EXPECT_EQ(dispatcher.KeyCount(), 1u);
  EXPECT_EQ(dispatcher.ObserverCount(HP), 1u);
  dispatcher.PostNotification(HP, 1);
  // A post from sender 1 still works after that sender's list was dropped, and falls through to
  // the any-sender observers.
  EXPECT_EQ(g_calls, std::vector<std::string>{"b"});
}

}  // namespace
