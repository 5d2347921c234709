/*
 * Changes an event's listeners from inside a running call: a removal counts at once, an addition
 * only from the next call.
 */
#include "engine/ui/UiEvent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

TEST(UiEvent, ListenersChangedDuringInvokeTakeEffectSafely) {
  UiEvent<int> event;
  std::vector<std::string> calls;
  // Captured by reference, because the id is known only after the first listener has been added.
  UiEvent<int>::ListenerId second = 0;
  event.AddListener([&](int v) {
    calls.push_back("first " + std::to_string(v));
    event.RemoveListener(second);  // not called this time
    event.AddListener([&](int w) { calls.push_back("late " + std::to_string(w)); });  // next time
  });
  second = event.AddListener([&](int v) { calls.push_back("second " + std::to_string(v)); });
  event.Invoke(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"first 1"}));
  // The first and the late one.
  EXPECT_EQ(event.ListenerCount(), 2u);
  calls.clear();
  event.RemoveAllListeners();
  event.Invoke(2);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(event.AddListener(nullptr), 0u);
}

TEST(UiEvent, AListenerMayRemoveEverythingWhileRunning) {
  UiEvent<> event;
  int runs = 0;
  event.AddListener([&] {
    ++runs;
    event.RemoveAllListeners();
  });
  event.AddListener([&] { ++runs; });
  // The first listener removes both, so the second is skipped and the next call finds nobody.
  event.Invoke();
  event.Invoke();
  EXPECT_EQ(runs, 1);
}

}  // namespace
}  // namespace engine
