// Steady-state sends and posts allocate nothing.
// The core test executable links the benchmarks' counting operator new
// (bench/support/AllocationCounter); bench/bus.cpp measures the same paths with timings.

#include "core/MessageDispatcher.h"
#include "core/MsgData.h"
#include "core/MsgDefine.h"
#include "core/MsgHandler.h"
#include "core/MsgManager.h"

#include <gtest/gtest.h>

#include "support/AllocationCounter.h"

#include <cstdlib>
#include <new>
#include <string>

namespace {

using corvid::AI::MessageDispatcher;
using corvid::AI::NotificationHandler;
using vornel::MsgData;
using vornel::MsgDefine;
using vornel::MsgHandler;
using vornel::MsgManager;
using vornel::ObjectRef;

struct Screen {
  long long sum = 0;
  void OnMsg(MsgData& msg) { sum += msg.arg1 + static_cast<long long>(msg.msg1.size()); }
  // The payload counts only if it reads back as an int; a post without one leaves the sum alone,
  // so the sum also shows which posts carried a value.
  void OnNote(int sender, ObjectRef e) {
    if (const int* v = e.Get<int>()) sum += *v + sender;
  }
};

// With no units to resolve or list, a telegram to all reaches nobody, and what is counted is the
// dispatcher's own work rather than a receiver's.
struct NoUnits : corvid::AI::IUnitResolver {
  corvid::AI::ITelegramReceiver* GetReceiverByID(int) override { return nullptr; }
  std::size_t ReceiverCount() const override { return 0; }
  corvid::AI::ITelegramReceiver* ReceiverAt(std::size_t) override { return nullptr; }
};

// Takes the difference of a running counter around one call of f, so allocations made by the
// handlers that f triggers are counted too. Keep test assertions out of f, since they could
// allocate as well.
template <typename F>
long long AllocationsOf(F&& f) {
  const long long before = vornel::bench::AllocationCount();
  f();
  return vornel::bench::AllocationCount() - before;
}

TEST(Allocation, WarmBusSendsAllocateNothing) {
  // The bus is a shared instance, so observers left by another test would be called here too and
  // could disturb the count.
  MsgManager::ResetInstance();
  MsgManager& bus = MsgManager::Instance();
  Screen a, b;
  bus.AddObserver(MsgDefine::CALLBACK_FRESH_GOLD, MsgHandler(&a, &Screen::OnMsg));
  bus.AddObserver(MsgDefine::CALLBACK_FRESH_GOLD, MsgHandler(&b, &Screen::OnMsg));
  bus.AddObserver(MsgDefine::INFO_SEND_POPINFO, MsgHandler(&a, &Screen::OnMsg));
  // A short text would fit inside the string object and never allocate, which would hide a message
  // that builds fresh strings instead of reusing their capacity.
  const std::string text = "a text well past the small-string buffer of std::string";
  auto sendAll = [&] {
    for (int i = 0; i < 100; ++i) {
      bus.SendMessage(MsgDefine::CALLBACK_FRESH_GOLD, i);
      bus.SendMessage(MsgDefine::INFO_SEND_POPINFO, text, i, text);
      bus.SendMessage(MsgDefine::CALLBACK_FRESH_GOLD, 0.5f, true);
    }
  };
  sendAll();  // warm-up: pool and string capacities
  EXPECT_EQ(AllocationsOf(sendAll), 0);
  // Shows that the handlers really ran; without it, a bus that delivered nothing would also pass
  // with zero allocations.
  EXPECT_GT(a.sum, 0);
  // The observers hold pointers to a and b on this stack frame, so they must be dropped before the
  // function returns.
  MsgManager::ResetInstance();
}

TEST(Allocation, WarmDispatcherPostsAndTelegramsAllocateNothing) {
  NoUnits units;
  MessageDispatcher dispatcher(units);
  Screen own, any;
  dispatcher.AddObserver(NotificationHandler(&own, &Screen::OnNote), "Health_Point_Dynamic", 3);
  dispatcher.AddObserver(NotificationHandler(&any, &Screen::OnNote), "Health_Point_Dynamic");
  int value = -12;
  auto postAll = [&] {
    for (int i = 0; i < 100; ++i) {
      dispatcher.PostNotification("Health_Point_Dynamic", 3, &value);
      dispatcher.PostNotification("Health_Point_Dynamic");
      dispatcher.DispatchMessage(3, MessageDispatcher::RECEIVER_ALL, MsgDefine::MSG_AI_BREAK);
    }
  };
  postAll();
  EXPECT_EQ(AllocationsOf(postAll), 0);
  // Each post with the value adds -12 + 3 = -9, so the two rounds leave -1800 in own; that is why
  // the check is for non-zero and not for a positive sum.
  EXPECT_NE(own.sum, 0);
}

TEST(Allocation, ChangingAListDuringItsDeliveryIsTheOnlyCopy) {
  MsgManager::ResetInstance();
  MsgManager& bus = MsgManager::Instance();
  struct SelfRemover {
    void OnMsg(MsgData&) {
      MsgManager::Instance().RemoveObserver("K", MsgHandler(this, &SelfRemover::OnMsg));
      MsgManager::Instance().AddObserver("K", MsgHandler(this, &SelfRemover::OnMsg));
    }
  } remover;
  bus.AddObserver("K", MsgHandler(&remover, &SelfRemover::OnMsg));
  bus.SendMessage("K");
  // Each send copies the list once (the remove), the add then goes to that copy.
  const long long made = AllocationsOf([&] { bus.SendMessage("K"); });
  // The lower bound matters too: it shows that the counter notices a copy, which gives the zeros
  // expected in the other tests their meaning.
  EXPECT_GE(made, 1);
  EXPECT_LE(made, 2);  // the shared list block and its handler storage
  MsgManager::ResetInstance();
}

}  // namespace
