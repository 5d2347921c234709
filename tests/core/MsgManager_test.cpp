/*
 * Drives the message bus through its public calls: a test registers handlers under a key, sends a
 * message, and compares the order in which the handlers ran with an expected list. Handlers append
 * their names to the shared g_calls, so tests clear it between sends they judge separately. The
 * fixture resets the bus instance around its tests; the record pool is reached through static
 * MsgData calls, so tests that count pooled records clear it first. Handlers that change the bus
 * or send on it during delivery show what a running walk sees. The closing tests check which
 * fields the overloads fill and the values in MsgDefine.
 */
#include "core/MsgManager.h"
#include "core/MsgData.h"
#include "core/MsgDefine.h"
#include "core/MsgHandler.h"

#include "engine/Log.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using vornel::MsgData;
using vornel::MsgDefine;
using vornel::MsgHandler;
using vornel::MsgManager;

constexpr std::string_view K = "TEST_KEY";
// Second key, used either with no observers or as the target of a nested send.
constexpr std::string_view OTHER = "TEST_OTHER";

// At namespace scope because the free handlers have no receiver through which they could reach a
// log local to the test.
std::vector<std::string> g_calls;

// A receiver whose behaviour during delivery is set per test.
struct Observer {
  explicit Observer(std::string n) : name(std::move(n)) {}
  std::string name;
  // Left empty, the observer just records the call. The hook gets the live record, so a test can
  // look at its address or payload while delivery is still running.
  std::function<void(Observer&, MsgData&)> during;
  // Copy of the last delivered arg1, kept here because the record goes back to the pool once the
  // send is over.
  int arg1 = 0;
  // The name is logged before the hook runs. Calls made by a nested send therefore appear after
  // it, and a hook that throws still leaves its observer in the log.
  void OnMsg(MsgData& msg) {
    g_calls.push_back(name);
    arg1 = msg.arg1;
    if (during) during(*this, msg);
  }
  // Same receiver as OnMsg but another method, for checks that a handler is identified by both
  // parts.
  void OnOther(MsgData&) { g_calls.push_back(name + ".other"); }
  void OnConst(const MsgData&) const { g_calls.push_back(name + ".const"); }
  // Builds a new handler on each call, so adding and later removing through Handler() depends on
  // handlers comparing by value.
  MsgHandler Handler() { return MsgHandler(this, &Observer::OnMsg); }
};

void FreeHandler(MsgData&) {
  g_calls.push_back("free");
}
// Logs a different text from FreeHandler, which keeps the two bodies distinct. A linker that folds
// identical functions could otherwise give both one address and make the handlers equal.
void OtherFreeHandler(MsgData&) {
  g_calls.push_back("free2");
}

// Observers are locals of the test body, so the bus may still hold handlers to them when the body
// ends. Nothing may send between that moment and the reset in TearDown.
class MsgManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MsgManager::ResetInstance();
    g_calls.clear();
  }
  void TearDown() override { MsgManager::ResetInstance(); }
  MsgManager& bus() { return MsgManager::Instance(); }
};

// Changes one part at a time: first the receiver, then the method, then member against free
// function. The bus is not involved, so the fixture is not needed.
TEST(MsgHandler, EqualityComparesReceiverAndMethod) {
  Observer a("a"), b("b");
  EXPECT_EQ(MsgHandler(&a, &Observer::OnMsg), MsgHandler(&a, &Observer::OnMsg));
  EXPECT_NE(MsgHandler(&a, &Observer::OnMsg), MsgHandler(&b, &Observer::OnMsg));
  EXPECT_NE(MsgHandler(&a, &Observer::OnMsg), MsgHandler(&a, &Observer::OnOther));
  EXPECT_NE(MsgHandler(&a, &Observer::OnMsg), MsgHandler(&a, &Observer::OnConst));
  EXPECT_EQ(MsgHandler(&FreeHandler), MsgHandler(&FreeHandler));
  EXPECT_NE(MsgHandler(&FreeHandler), MsgHandler(&OtherFreeHandler));
  EXPECT_NE(MsgHandler(&FreeHandler), MsgHandler(&a, &Observer::OnMsg));
  EXPECT_TRUE(MsgHandler().IsEmpty());
  // A null receiver makes the whole handler empty even though a method is given. The cast supplies
  // the receiver type, which a bare nullptr does not carry.
  EXPECT_TRUE(MsgHandler(static_cast<Observer*>(nullptr), &Observer::OnMsg).IsEmpty());
  EXPECT_EQ(MsgHandler(), MsgHandler(nullptr));
}

// Five adds leave four entries. The second add of a's handler neither duplicates it nor moves it
// to the back, while OnConst on the same receiver counts as a handler of its own.
TEST_F(MsgManagerTest, DeliversInRegistrationOrderAndAddsEqualHandlersOnce) {
  Observer a("a"), b("b");
  bus().AddObserver(K, a.Handler());
  bus().AddObserver(K, MsgHandler(&FreeHandler));
  bus().AddObserver(K, b.Handler());
  bus().AddObserver(K, a.Handler());  // equal: not added again
  bus().AddObserver(K, MsgHandler(&a, &Observer::OnConst));
  EXPECT_EQ(bus().ObserverCount(K), 4u);
  bus().SendMessage(K, 42);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a", "free", "b", "a.const"}));
  EXPECT_EQ(a.arg1, 42);
  EXPECT_EQ(b.arg1, 42);
}

// Removal fills the gap with the last entry instead of shifting the rest: [a, b, c] without a
// becomes [c, b], not [b, c]. Registration order is therefore guaranteed only until something is
// removed.
TEST_F(MsgManagerTest, RemovingTheFirstOfThreeLeavesThirdThenSecond) {
  Observer a("a"), b("b"), c("c");
  bus().AddObserver(K, a.Handler());
  bus().AddObserver(K, b.Handler());
  bus().AddObserver(K, c.Handler());
  bus().RemoveObserver(K, MsgHandler(&a, &Observer::OnMsg));  // built anew
  bus().SendMessage(K);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"c", "b"}));
}

// Removing under an unknown key must not create a list as a side effect. A handler that matches in
// receiver or method alone is not a match, so the count stays 1 until the exact pair is given.
TEST_F(MsgManagerTest, RemovingAbsentThingsChangesNothingAndListsStay) {
  Observer a("a"), b("b");
  bus().RemoveObserver(K, a.Handler());
  EXPECT_FALSE(bus().HasList(K));
  bus().AddObserver(K, a.Handler());
  bus().RemoveObserver(K, b.Handler());
  bus().RemoveObserver(K, MsgHandler(&a, &Observer::OnOther));
  EXPECT_EQ(bus().ObserverCount(K), 1u);
  bus().RemoveObserver(K, a.Handler());
  EXPECT_EQ(bus().ObserverCount(K), 0u);
  EXPECT_TRUE(bus().HasList(K));  // an emptied list stays in the table
}

TEST_F(MsgManagerTest, EmptyKeyIsLoggedAndNothingIsDelivered) {
  Observer a("a");
  // An observer is offered for the empty key so that an empty g_calls cannot be explained by
  // nobody having asked for the message.
  bus().AddObserver("", a.Handler());
  engine::LogCapture capture;
  bus().SendMessage("", 1);
  // A default string_view has a null data pointer as well as zero length; it must be treated like
  // the literal "", giving one log line for each send and two in total.
  bus().SendMessage(std::string_view());
  EXPECT_EQ(capture.Count("A notification name is required"), 2u);
  EXPECT_TRUE(g_calls.empty());
}

// Unlike an empty key, a key without observers is a normal situation and must not produce a log
// line.
TEST_F(MsgManagerTest, UnobservedKeyIsSilentlyNothing) {
  engine::LogCapture capture;
  bus().SendMessage(OTHER, 5);
  EXPECT_TRUE(capture.Lines().empty());
}

TEST_F(MsgManagerTest, EmptyHandlerIsAProgrammingError) {
  EXPECT_THROW(bus().AddObserver(K, MsgHandler()), std::invalid_argument);
  // The handler is checked before the list is created, so a refused add leaves no empty list
  // behind.
  EXPECT_FALSE(bus().HasList(K));
}

// ---- Re-entrancy: one table of cases, each run against three observers a, b, c of K. ----

struct ReentrancyCase {
  // Printed when an expectation fails, since the generated test names hold nothing but an index.
  const char* name;
  // What observer b does during the first send (a, b, c are the registered observers).
  std::function<void(Observer& a, Observer& b, Observer& c, Observer& d)> during;
  // Calls expected during the send in which b acts, nested calls included.
  std::vector<std::string> firstSend;
  // Calls expected from a following send in which b just records; it shows the lasting effect of
  // the change on the list.
  std::vector<std::string> secondSend;
};

// Inherits the fixture's resets, so a list changed by one case does not reach the next.
class MsgManagerReentrancy : public MsgManagerTest,
                             public ::testing::WithParamInterface<ReentrancyCase> {};

// Sends K twice with the same observers. The first send has b carry out the case's action in
// mid-walk, and the second shows what the list looks like afterwards.
TEST_P(MsgManagerReentrancy, TheWalkSeesTheListAsItWasWhenItsSendBegan) {
  const ReentrancyCase& param = GetParam();
  Observer a("a"), b("b"), c("c"), d("d"), other("other");
  bus().AddObserver(OTHER, MsgHandler(&other, &Observer::OnMsg));
  bool once = true;
  b.during = [&](Observer&, MsgData&) {
    if (!once) return;
    // Cleared before the action runs, not after it. In the case that sends K again, b is called a
    // second time inside the action and would otherwise recurse without end.
    once = false;
    param.during(a, b, c, d);
  };
  bus().AddObserver(K, a.Handler());
  bus().AddObserver(K, b.Handler());
  bus().AddObserver(K, c.Handler());
  bus().SendMessage(K);
  EXPECT_EQ(g_calls, param.firstSend) << param.name;
  g_calls.clear();
  bus().SendMessage(K);
  EXPECT_EQ(g_calls, param.secondSend) << param.name;
}

INSTANTIATE_TEST_SUITE_P(
    Bus, MsgManagerReentrancy,
    ::testing::Values(
        ReentrancyCase{"self removal: still called for the rest of the send, gone next time",
                       [](Observer&, Observer& b, Observer&, Observer&) {
                         // The running send has marked the list, so the removal acts on a copy and
                         // the walk keeps the old entries. The copy becomes [a, c], which the next
                         // send uses.
                         MsgManager::Instance().RemoveObserver(K, b.Handler());
                       },
                       {"a", "b", "c"},
                       {"a", "c"}},
        ReentrancyCase{"removing a later handler does not cut this send short",
                       [](Observer&, Observer&, Observer& c, Observer&) {
                         // c sits at index 2 and the walk is at index 1, so a removal in place
                         // would have cost c this call.
                         MsgManager::Instance().RemoveObserver(K, c.Handler());
                       },
                       {"a", "b", "c"},
                       {"a", "b"}},
        ReentrancyCase{"removing the first reorders the next send (swap with last)",
                       [](Observer& a, Observer&, Observer&, Observer&) {
                         // The last entry takes the free slot at index 0, turning [a, b, c] into
                         // [c, b] for the next send.
                         MsgManager::Instance().RemoveObserver(K, a.Handler());
                       },
                       {"a", "b", "c"},
                       {"c", "b"}},
        ReentrancyCase{"a handler added for K during K is first called by the next send",
                       [](Observer&, Observer&, Observer&, Observer& d) {
                         // d is appended to the copy; the walk in progress still ends after c.
                         MsgManager::Instance().AddObserver(K, d.Handler());
                       },
                       {"a", "b", "c"},
                       {"a", "b", "c", "d"}},
        ReentrancyCase{"adding an equal handler during delivery changes nothing",
                       [](Observer& a, Observer&, Observer&, Observer&) {
                         MsgManager::Instance().AddObserver(K, a.Handler());
                       },
                       {"a", "b", "c"},
                       {"a", "b", "c"}},
        ReentrancyCase{"a nested send of another key completes first",
                       [](Observer&, Observer&, Observer&, Observer&) {
                         // The nested send runs inside b's call, so "other" is logged after b and
                         // before the walk of K moves on to c.
                         MsgManager::Instance().SendMessage(OTHER);
                       },
                       {"a", "b", "other", "c"},
                       {"a", "b", "c"}},
        ReentrancyCase{"a nested send of the same key runs the whole list, then the outer "
                       "walk continues",
                       [](Observer&, Observer&, Observer&, Observer&) {
                         // The inner send gives a, b, c with b's action already spent; the outer
                         // walk then resumes at c, which explains the two c entries in a row.
                         MsgManager::Instance().SendMessage(K);
                       },
                       {"a", "b", "a", "b", "c", "c"},
                       {"a", "b", "c"}}),
    [](const ::testing::TestParamInfo<ReentrancyCase>& info) {
      // GoogleTest allows only letters, digits and underscores in parameter names, so the
      // sentences in name cannot be used here.
      return "Case" + std::to_string(info.index);
    });

// The two sends carry different numbers, 1 and 9, so each observer's arg1 tells which record it
// was given.
TEST_F(MsgManagerTest, NestedSendOfOtherKeyWorksFromTheTable) {
  Observer other("other");
  bus().AddObserver(OTHER, MsgHandler(&other, &Observer::OnMsg));
  Observer a("a");
  a.during = [](Observer&, MsgData&) { MsgManager::Instance().SendMessage(OTHER, 9); };
  bus().AddObserver(K, a.Handler());
  bus().SendMessage(K, 1);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a", "other"}));
  EXPECT_EQ(other.arg1, 9);
  EXPECT_EQ(a.arg1, 1);  // the outer record is not the nested one
}

// The inner send of the same key unmarks the list while the outer walk
// still runs, so later changes by the outer walk's handlers act on the list in place.
TEST_F(MsgManagerTest, AfterANestedSendOfTheSameKeyChangesActInPlace) {
  Observer a("a"), b("b"), c("c"), d("d");
  // sent stops b from sending again when the inner send calls it. innerDone lets c tell the outer
  // walk from the inner one, and added keeps c from acting again in the second send.
  bool sent = false;
  bool innerDone = false;
  bool added = false;
  b.during = [&](Observer&, MsgData&) {
    if (sent) return;
    sent = true;
    MsgManager::Instance().SendMessage(K);  // inner: a b c, then unmarks the list
    innerDone = true;
  };
  c.during = [&](Observer&, MsgData&) {
    // c's inner call arrives while innerDone is still false and returns here, because the list is
    // still marked then and an add would go to a copy. The outer call finds the list unmarked and
    // appends d at index 3, which the walk then reaches.
    if (!innerDone || added) return;
    added = true;
    MsgManager::Instance().AddObserver(K, d.Handler());  // in place: the outer walk sees d
  };
  bus().AddObserver(K, a.Handler());
  bus().AddObserver(K, b.Handler());
  bus().AddObserver(K, c.Handler());
  bus().SendMessage(K);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a", "b", "a", "b", "c", "c", "d"}));
  g_calls.clear();
  bus().SendMessage(K);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a", "b", "c", "d"}));
}

// c receives the message once, from the inner send. The swap moves it to index 0, which the outer
// walk has already passed.
TEST_F(MsgManagerTest, AfterANestedSendOfTheSameKeyARemovalSwapsInPlace) {
  // a's inner call removes a during the outer walk: in place, so the outer walk (now at
  // index 1) sees [c, b]: it calls b... then index 2 is past the end of the shrunken list.
  Observer a("a"), b("b"), c("c");
  int aCalls = 0;
  a.during = [&](Observer&, MsgData&) {
    // Counted before the nested send, so a's inner call sees 2 and neither sends nor removes
    // again.
    ++aCalls;
    if (aCalls == 1) {
      MsgManager::Instance().SendMessage(K);  // inner: a b c; unmarks the list at its end
      MsgManager::Instance().RemoveObserver(K, a.Handler());  // in place: [c, b]
    }
  };
  bus().AddObserver(K, a.Handler());
  bus().AddObserver(K, b.Handler());
  bus().AddObserver(K, c.Handler());
  bus().SendMessage(K);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a", "a", "b", "c", "b"}));
}

// The exception leaves through SendMessage to the sender. c is not reached, but the registrations
// survive, as the later send to all three shows.
TEST_F(MsgManagerTest, AFailingHandlerStopsTheSendAndPropagates) {
  Observer a("a"), b("b"), c("c");
  b.during = [](Observer&, MsgData&) { throw std::runtime_error("handler failed"); };
  bus().AddObserver(K, a.Handler());
  bus().AddObserver(K, b.Handler());
  bus().AddObserver(K, c.Handler());
  // Emptied so that the count of 1 below can come only from the record this send obtained for
  // itself.
  MsgData::ClearPool();
  EXPECT_THROW(bus().SendMessage(K), std::runtime_error);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(MsgData::PoolCount(), 1u);  // the record still went back
  // The list is not left marked: a change now acts in place (no copy), and sends work.
  b.during = nullptr;
  g_calls.clear();
  bus().SendMessage(K);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a", "b", "c"}));
}

// ---- Records and the pool ----

TEST_F(MsgManagerTest, ARecordObtainedAfterASendComesFromThePoolWithDefaults) {
  MsgData::ClearPool();
  // Kept for comparing addresses only; after the send the record belongs to the pool again.
  MsgData* seen = nullptr;
  Observer a("a");
  a.during = [&](Observer&, MsgData& msg) { seen = &msg; };
  bus().AddObserver(K, a.Handler());
  // Its address serves as a payload; the value is not used.
  int anchor = 0;
  MsgData* msg = MsgData::Obtain();
  // Every field checked below gets a value other than its default, so a field that the reset
  // missed would show up.
  msg->arg1 = 1;
  msg->arg2 = 2;
  msg->arg3 = 3;
  msg->boolArg = msg->boolArg2 = true;
  msg->msg1 = "one";
  msg->msg2 = "two";
  msg->float1 = 1.5f;
  msg->float2 = 2.5f;
  msg->data = &anchor;
  // Sending hands the record over: the bus returns it to the pool after delivery, so the test does
  // not release it.
  bus().SendMessage(K, msg);
  EXPECT_EQ(seen, msg);
  EXPECT_EQ(MsgData::PoolCount(), 1u);
  MsgData* again = MsgData::Obtain();
  // The pool was empty before and holds one record now, so Obtain has to give back the same
  // address.
  EXPECT_EQ(again, msg);
  EXPECT_EQ(again->arg1, 0);
  EXPECT_EQ(again->arg2, 0);
  EXPECT_EQ(again->arg3, 0);
  EXPECT_FALSE(again->boolArg);
  EXPECT_FALSE(again->boolArg2);
  EXPECT_TRUE(again->msg1.empty());
  EXPECT_TRUE(again->msg2.empty());
  EXPECT_EQ(again->float1, 0.0f);
  EXPECT_EQ(again->float2, 0.0f);
  EXPECT_FALSE(again->data);
  again->Release();
}

// Two records released in the order first, second come out in that order. Obtain removes them from
// the pool, so a third call has to create a new one.
TEST_F(MsgManagerTest, ThePoolIsFirstInFirstOut) {
  MsgData::ClearPool();
  MsgData* first = MsgData::Obtain();
  MsgData* second = MsgData::Obtain();
  first->Release();
  second->Release();
  EXPECT_EQ(MsgData::Obtain(), first);
  EXPECT_EQ(MsgData::Obtain(), second);
  MsgData* fresh = MsgData::Obtain();  // empty pool: a new record
  EXPECT_NE(fresh, first);
  EXPECT_NE(fresh, second);
  first->Release();
  // The refused second release must not queue the record again: first, second and fresh are then
  // counted once each, which makes 3.
  EXPECT_THROW(first->Release(), std::logic_error);
  second->Release();
  fresh->Release();
  EXPECT_EQ(MsgData::PoolCount(), 3u);
  MsgData::ClearPool();
}

// A record joins the pool after a delivery, not merely because it was passed to SendMessage.
// Neither the unobserved nor the empty key adds one; the send of K does.
TEST_F(MsgManagerTest, DroppedRecordsAreNotPooled) {
  MsgData::ClearPool();
  bus().SendMessage(OTHER, MsgData::Obtain());  // nobody observes OTHER
  {
    // Takes up the line logged for the empty key.
    engine::LogCapture capture;
    bus().SendMessage("", MsgData::Obtain());
  }
  EXPECT_EQ(MsgData::PoolCount(), 0u);
  bus().AddObserver(K, MsgHandler(&FreeHandler));
  bus().SendMessage(K);
  EXPECT_EQ(MsgData::PoolCount(), 1u);
}

// Sending a record that is already pooled must throw before any handler runs; otherwise handlers
// would work on a record that Obtain may hand to someone else.
TEST_F(MsgManagerTest, ARecordAlreadyBackInThePoolIsRefusedBeforeDelivery) {
  Observer a("a");
  bus().AddObserver(K, a.Handler());
  MsgData::ClearPool();
  MsgData* sent = MsgData::Obtain();
  bus().SendMessage(K, sent);  // delivered, back in the pool
  MsgData* released = MsgData::Obtain();
  ASSERT_EQ(released, sent);
  released->Release();
  g_calls.clear();
  // Sent again after its release, to an observed key and to keys that would drop it.
  for (std::string_view key : {K, OTHER, std::string_view()}) {
    engine::LogCapture capture;
    // The empty key throws here as well, where it would normally just be logged, so the state of
    // the record is checked ahead of the key.
    EXPECT_THROW(bus().SendMessage(key, sent), std::logic_error) << key;
  }
  EXPECT_TRUE(g_calls.empty());
  // The pool holds the record once: two obtains give two different records.
  EXPECT_EQ(MsgData::PoolCount(), 1u);
  MsgData* first = MsgData::Obtain();
  MsgData* second = MsgData::Obtain();
  EXPECT_NE(first, second);
  first->Release();
  second->Release();
}

// ---- Convenience overloads: each fills exactly the listed fields ----

struct Filled {
  // Mirrors the fields of a record with the same defaults. The defaulted comparison covers all of
  // them, so a case also fails when an overload sets a field it should leave alone.
  int arg1 = 0, arg2 = 0, arg3 = 0;
  bool boolArg = false, boolArg2 = false;
  std::string msg1 = {}, msg2 = {};
  float float1 = 0, float2 = 0;
  // Holds the payload as a bare address, so its type takes no part in the comparison.
  const void* data = nullptr;
  bool operator==(const Filled&) const = default;
};

Filled g_filled;
// Copies the record's contents because it is back in the pool by the time the test compares them.
// The initialisers are positional and must follow the order of Filled's members.
void Capture(MsgData& m) {
  g_filled = {m.arg1, m.arg2, m.arg3,   m.boolArg, m.boolArg2,
              m.msg1, m.msg2, m.float1, m.float2,  m.data.Address()};
}

// Each case sends through one overload and compares the whole captured record, so both the choice
// of overload and the placing of its arguments are checked.
TEST_F(MsgManagerTest, ConvenienceOverloadsFillTheListedFields) {
  bus().AddObserver(K, MsgHandler(&Capture));
  int anchor = 0;
  const std::string text = "text";
  struct Case {
    const char* form;
    std::function<void()> send;
    Filled expected;
  };
  // Argument types decide the overload. The literal "hi" is the delicate case: the language
  // converts a character pointer to bool more readily than to std::string, yet it has to arrive in
  // msg1 with boolArg false.
  const Case cases[] = {
      {"none", [] { MsgManager::Instance().SendMessage(K); }, {}},
      {"int", [] { MsgManager::Instance().SendMessage(K, 7); }, {.arg1 = 7}},
      {"int,int", [] { MsgManager::Instance().SendMessage(K, 7, 8); }, {.arg1 = 7, .arg2 = 8}},
      {"string,int",
       [&] { MsgManager::Instance().SendMessage(K, text, 5); },
       {.arg1 = 5, .msg1 = "text"}},
      {"int,int,int",
       [] { MsgManager::Instance().SendMessage(K, 1, 2, 3); },
       {.arg1 = 1, .arg2 = 2, .arg3 = 3}},
      {"bool", [] { MsgManager::Instance().SendMessage(K, true); }, {.boolArg = true}},
      {"float", [] { MsgManager::Instance().SendMessage(K, 0.5f); }, {.float1 = 0.5f}},
      {"float,float",
       [] { MsgManager::Instance().SendMessage(K, 0.5f, 1.5f); },
       {.float1 = 0.5f, .float2 = 1.5f}},
      {"float,bool",
       [] { MsgManager::Instance().SendMessage(K, 0.5f, true); },
       {.boolArg = true, .float1 = 0.5f}},
      {"int,float,bool",
       [] { MsgManager::Instance().SendMessage(K, 4, 0.5f, true); },
       {.arg1 = 4, .boolArg = true, .float1 = 0.5f}},
      {"string literal", [] { MsgManager::Instance().SendMessage(K, "hi"); }, {.msg1 = "hi"}},
      {"std::string", [&] { MsgManager::Instance().SendMessage(K, text); }, {.msg1 = "text"}},
      {"string,int,string",
       [] { MsgManager::Instance().SendMessage(K, "gold", 100, "icon_gold"); },
       {.arg1 = 100, .msg1 = "gold", .msg2 = "icon_gold"}},
      {"object", [&] { MsgManager::Instance().SendMessage(K, &anchor); }, {.data = &anchor}},
  };
  for (const Case& c : cases) {
    // The expected values do not contain -99, so a send that never reached Capture fails even in
    // the "none" case, which expects defaults throughout.
    g_filled = Filled{.arg1 = -99};
    c.send();
    EXPECT_EQ(g_filled, c.expected) << c.form;
  }
}

TEST_F(MsgManagerTest, ObjectPayloadReadsBackAsItsOwnTypeOnly) {
  struct Anchor {
    int x = 3;
  } anchor;
  const Anchor* seen = nullptr;
  // Starts as a non-null address that is never read through, so the final nullptr proves that
  // Get<int> ran and refused the type.
  const int* wrong = reinterpret_cast<const int*>(1);
  // Static because the handler below is a captureless lambda, which cannot reach locals but can
  // name a static. It holds references to this test's locals and must not be called after the test
  // returns.
  static std::function<void(MsgData&)> body;
  body = [&](MsgData& m) {
    seen = m.data.Get<Anchor>();
    wrong = m.data.Get<int>();
  };
  // The unary plus turns the lambda into a plain function pointer, the form used for free
  // handlers.
  bus().AddObserver(K, MsgHandler(+[](MsgData& m) { body(m); }));
  bus().SendMessage(K, &anchor);
  EXPECT_EQ(seen, &anchor);
  EXPECT_EQ(wrong, nullptr);
}

// ---- The key table ----

TEST(MsgDefine, ValuesAreUniqueAndOpaqueKeysAre32HexDigits) {
  // The bus finds its lists by value, so two names sharing one value would deliver each other's
  // messages.
  std::set<std::string_view> values;
  for (const auto& entry : MsgDefine::kBusKeys) {
    EXPECT_TRUE(values.insert(entry.value).second) << "duplicate value of " << entry.name;
    if (entry.opaque) {
      EXPECT_EQ(entry.value.size(), 32u) << entry.name;
      // Uppercase digits fail too: the check accepts 0-9 and a-f.
      EXPECT_EQ(entry.value.find_first_not_of("0123456789abcdef"), std::string_view::npos)
          << entry.name;
    } else {
      EXPECT_FALSE(entry.value.empty()) << entry.name;
    }
  }
  EXPECT_EQ(values.size(), MsgDefine::kBusKeys.size());
}

// Pins the text of keys whose names invite a wrong guess. From WARRNING_ROLE_LOCKED on, the value
// repeats the name, unusual spelling included, so correcting one side alone would fail here.
TEST(MsgDefine, ValuesThatDifferFromTheirNames) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {MsgDefine::OPEN_UI_CHANGE_EQEUIPMENT, "OPEN_CHANGE_EQUIPMENT"},
      {MsgDefine::OPEN_UI_CHANGE_ROLE, "OPEN_CHANGE_ROLE"},
      {MsgDefine::OPEN_UI_MAIN_CHAPTER, "OPEN_MAIN_CHAPTER"},
      {MsgDefine::OPEN_UI_EQUIPMENT, "OPEN_EQUIPMENT_UI"},
      {MsgDefine::OPEN_UI_TRAINING, "OPEN_TRAINING_UI"},
      {MsgDefine::OPEN_UI_BACKPACK, "OPEN_BACKPACK_UI"},
      {MsgDefine::OPEN_UI_SHOP, "OPEN_SHOP_UI"},
      {MsgDefine::CALLBACK_FRESH_BATTLE_QEUIP, "CALLBACK_FRESH_BATTLE_EQUIP"},
      {MsgDefine::NOT_ENOUGH_EQUIPMENT_TRAINING, "NOT_ENOUGH_EQUIOPMENT_TRAINING"},
      {MsgDefine::WARRNING_TRAINING_CURVE, "WARNING_TRAINING_CURVE"},
      {MsgDefine::SYSTEM_ADS_LOADED, "SYSTEM_AD_LOADED"},
      {MsgDefine::SYSTEM_ADS_WATCHED, "SYSTEM_AD_WATCHED"},
      {MsgDefine::WARRNING_ROLE_LOCKED, "WARRNING_ROLE_LOCKED"},
      {MsgDefine::FRESH_REDPOINT_EQIUP, "FRESH_REDPOINT_EQIUP"},
      {MsgDefine::ADINFO_LOBBY_DIAMOND, "ADINFO_LOBBY_DIAMOND"},
      {MsgDefine::MSG_BUFF_VALIDATE, "MSG_BUFF_VALIDATE"},
  };
  for (const auto& [actual, expected] : cases) EXPECT_EQ(actual, expected);
  // These are integers, not bus keys; MSG_ROLE_DEAD, for example, is used as the msg of a Telegram
  // in the state machine tests.
  EXPECT_EQ(MsgDefine::MSG_AI_ATTACK_PRENOTICE, 10001);
  EXPECT_EQ(MsgDefine::MSG_AI_SKILL_START, 10005);
  EXPECT_EQ(MsgDefine::MSG_SKILL_END_CHARGE, 20002);
  EXPECT_EQ(MsgDefine::MSG_ROLE_BREAK, 30002);
  EXPECT_EQ(MsgDefine::MSG_ROLE_DEAD, 30003);
  EXPECT_EQ(MsgDefine::MSG_ROLE_BREAK_END, 40002);
}

}  // namespace
