// Message bus and dispatcher benchmarks: steady-state sends must not allocate.
//
// Every benchmark warms up first (records pooled, strings grown, tables filled), then counts
// the heap allocations made inside the timed loop through the counting operator new of
// support/AllocationCounter. The counter "allocs/iter" must read 0: in a steady state a send or a
// post allocates nothing. A non-zero count makes the benchmark report an error.

#include "core/MessageDispatcher.h"
#include "core/MsgData.h"
#include "core/MsgDefine.h"
#include "core/MsgHandler.h"
#include "core/MsgManager.h"

#include <benchmark/benchmark.h>

#include "support/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

namespace {

using corvid::AI::ITelegramReceiver;
using corvid::AI::IUnitResolver;
using corvid::AI::MessageDispatcher;
using corvid::AI::NotificationHandler;
using corvid::AI::Telegram;
using vornel::MsgData;
using vornel::MsgDefine;
using vornel::MsgHandler;
using vornel::MsgManager;
using vornel::ObjectRef;

// Measures the allocations of the timed loop and reports them per iteration.
class AllocationScope {
 public:
  explicit AllocationScope(benchmark::State& state) : m_state(state) {}
  void Start() { m_start = vornel::bench::AllocationCount(); }
  void Stop() {
    const long long made = vornel::bench::AllocationCount() - m_start;
    m_state.counters["allocs/iter"] =
        benchmark::Counter(static_cast<double>(made), benchmark::Counter::kAvgIterations);
    if (made != 0) m_state.SkipWithError("the steady state allocated");
  }

 private:
  benchmark::State& m_state;
  long long m_start = 0;
};

struct Screen {
  long long sum = 0;
  void OnMsg(MsgData& msg) { sum += msg.arg1 + static_cast<long long>(msg.msg1.size()); }
};

// Observers per key: state.range(0).
void BM_MsgManager_SendMessage_Int(benchmark::State& state) {
  MsgManager::ResetInstance();
  MsgManager& bus = MsgManager::Instance();
  std::vector<Screen> screens(static_cast<std::size_t>(state.range(0)));
  for (Screen& s : screens)
    bus.AddObserver(MsgDefine::CALLBACK_FRESH_GOLD, MsgHandler(&s, &Screen::OnMsg));
  for (int i = 0; i < 16; ++i) bus.SendMessage(MsgDefine::CALLBACK_FRESH_GOLD, i);

  AllocationScope allocations(state);
  allocations.Start();
  int gold = 0;
  for (auto _ : state) bus.SendMessage(MsgDefine::CALLBACK_FRESH_GOLD, ++gold);
  allocations.Stop();
  benchmark::DoNotOptimize(screens.data());
  MsgManager::ResetInstance();
}
BENCHMARK(BM_MsgManager_SendMessage_Int)->Arg(1)->Arg(8);

// The pop-up form: two strings and an int, with texts past the small-string buffer.
void BM_MsgManager_SendMessage_Strings(benchmark::State& state) {
  MsgManager::ResetInstance();
  MsgManager& bus = MsgManager::Instance();
  Screen screen;
  bus.AddObserver(MsgDefine::INFO_SEND_POPINFO, MsgHandler(&screen, &Screen::OnMsg));
  const std::string text = "You received a legendary sword of the twelfth chapter";
  const std::string icon = "Atlas/Icons/Equipment/Sword_Legendary_12";
  for (int i = 0; i < 16; ++i) bus.SendMessage(MsgDefine::INFO_SEND_POPINFO, text, i, icon);

  AllocationScope allocations(state);
  allocations.Start();
  for (auto _ : state) bus.SendMessage(MsgDefine::INFO_SEND_POPINFO, text, 1, icon);
  allocations.Stop();
  benchmark::DoNotOptimize(screen.sum);
  MsgManager::ResetInstance();
}
BENCHMARK(BM_MsgManager_SendMessage_Strings);

// A record filled by hand, with an object payload (the floating-text message).
void BM_MsgManager_SendMessage_Record(benchmark::State& state) {
  MsgManager::ResetInstance();
  MsgManager& bus = MsgManager::Instance();
  Screen screen;
  bus.AddObserver(MsgDefine::BATTLE_SHOW_INFO, MsgHandler(&screen, &Screen::OnMsg));
  int anchor = 0;
  for (int i = 0; i < 16; ++i) bus.SendMessage(MsgDefine::BATTLE_SHOW_INFO, MsgData::Obtain());

  AllocationScope allocations(state);
  allocations.Start();
  for (auto _ : state) {
    MsgData* msg = MsgData::Obtain();
    msg->arg1 = 2;
    msg->msg1 = "-125";
    msg->data = &anchor;
    bus.SendMessage(MsgDefine::BATTLE_SHOW_INFO, msg);
  }
  allocations.Stop();
  benchmark::DoNotOptimize(screen.sum);
  MsgManager::ResetInstance();
}
BENCHMARK(BM_MsgManager_SendMessage_Record);

// A handler that sends another key from inside the delivery.
void BM_MsgManager_SendMessage_Nested(benchmark::State& state) {
  MsgManager::ResetInstance();
  MsgManager& bus = MsgManager::Instance();
  struct Relay {
    void OnMsg(MsgData& msg) {
      MsgManager::Instance().SendMessage(MsgDefine::CALLBACK_FRESH_EXP, msg.arg1);
    }
  } relay;
  Screen screen;
  bus.AddObserver(MsgDefine::BATTLE_LEVEL_UP, MsgHandler(&relay, &Relay::OnMsg));
  bus.AddObserver(MsgDefine::CALLBACK_FRESH_EXP, MsgHandler(&screen, &Screen::OnMsg));
  for (int i = 0; i < 16; ++i) bus.SendMessage(MsgDefine::BATTLE_LEVEL_UP, i);

  AllocationScope allocations(state);
  allocations.Start();
  int level = 0;
  for (auto _ : state) bus.SendMessage(MsgDefine::BATTLE_LEVEL_UP, ++level);
  allocations.Stop();
  benchmark::DoNotOptimize(screen.sum);
  MsgManager::ResetInstance();
}
BENCHMARK(BM_MsgManager_SendMessage_Nested);

struct Units : IUnitResolver {
  struct Unit : ITelegramReceiver {
    int handled = 0;
    bool HandleMessage(const Telegram& t) override {
      handled += t.msg;
      return false;
    }
  };
  Unit units[2];
  ITelegramReceiver* GetReceiverByID(int uid) override {
    return uid >= 0 && uid < 2 ? &units[uid] : nullptr;
  }
  std::size_t ReceiverCount() const override { return 2; }
  ITelegramReceiver* ReceiverAt(std::size_t i) override { return &units[i]; }
};

struct LifeBar {
  long long sum = 0;
  void OnChange(int sender, ObjectRef e) {
    if (const int* value = e.Get<int>()) sum += *value + sender;
  }
};

// A property-change post: the sender's own observers, then the any-sender ones.
// Observers per list: state.range(0).
void BM_MessageDispatcher_PostNotification(benchmark::State& state) {
  Units units;
  MessageDispatcher dispatcher(units);
  std::vector<LifeBar> bars(static_cast<std::size_t>(state.range(0)) * 2);
  const std::string key = "Health_Point_Dynamic";
  for (std::size_t i = 0; i < bars.size(); ++i) {
    dispatcher.AddObserver(NotificationHandler(&bars[i], &LifeBar::OnChange), key,
                           i % 2 == 0 ? 1 : MessageDispatcher::SENDER_ID_IRRELEVANT);
  }
  int value = -30;
  for (int i = 0; i < 16; ++i) dispatcher.PostNotification(key, 1, &value);

  AllocationScope allocations(state);
  allocations.Start();
  for (auto _ : state) dispatcher.PostNotification(key, 1, &value);
  allocations.Stop();
  benchmark::DoNotOptimize(bars.data());
}
BENCHMARK(BM_MessageDispatcher_PostNotification)->Arg(1)->Arg(4);

void BM_MessageDispatcher_DispatchMessage_All(benchmark::State& state) {
  Units units;
  MessageDispatcher dispatcher(units);
  for (int i = 0; i < 16; ++i) dispatcher.DispatchMessage(0, -1, MsgDefine::MSG_AI_BREAK);

  AllocationScope allocations(state);
  allocations.Start();
  for (auto _ : state)
    dispatcher.DispatchMessage(0, MessageDispatcher::RECEIVER_ALL, MsgDefine::MSG_AI_BREAK);
  allocations.Stop();
  benchmark::DoNotOptimize(units.units[0].handled);
}
BENCHMARK(BM_MessageDispatcher_DispatchMessage_All);

}  // namespace

BENCHMARK_MAIN();
