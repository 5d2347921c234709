/*
 * Covers an instance that is created on first read and destroyed on request, and the manager base
 * built on it. Counter reports construction and destruction through global counters, which outlive
 * the object and are zeroed before each of its tests.
 */
#include "core/Singleton.h"
#include "core/Manager.h"

#include <gtest/gtest.h>

namespace {

int g_constructed = 0;
int g_destroyed = 0;

class Counter : public vornel::Singleton<Counter> {
 public:
  int value = 0;

 private:
  // The constructor is private, so the base template needs friendship to create the object.
  friend class vornel::Singleton<Counter>;
  Counter() { ++g_constructed; }
  ~Counter() override { ++g_destroyed; }
};

class Service : public vornel::Manager<Service> {
 public:
  engine::Behaviour* host = nullptr;
  void InitializeManager(engine::Behaviour* h) override { host = h; }
};

// Overrides nothing, so calling InitializeManager runs the base version.
class PlainService : public vornel::Manager<PlainService> {};

class SingletonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Counter::ResetInstance();
    // Zeroed after the reset, because destroying a leftover instance would raise g_destroyed.
    g_constructed = g_destroyed = 0;
  }
  void TearDown() override { Counter::ResetInstance(); }
};

TEST_F(SingletonTest, FirstReadCreatesAndLaterReadsReturnTheSameObject) {
  EXPECT_FALSE(Counter::HasInstance());
  Counter& first = Counter::Instance();
  EXPECT_EQ(g_constructed, 1);
  first.value = 7;
  Counter& second = Counter::Instance();
  EXPECT_EQ(&first, &second);
  EXPECT_EQ(second.value, 7);
  EXPECT_EQ(g_constructed, 1);
}

TEST_F(SingletonTest, ResetDestroysAndTheNextReadBuildsAFreshOne) {
  Counter::Instance().value = 3;
  Counter::ResetInstance();
  EXPECT_EQ(g_destroyed, 1);
  EXPECT_FALSE(Counter::HasInstance());
  EXPECT_EQ(Counter::Instance().value, 0);
  EXPECT_EQ(g_constructed, 2);
  Counter::ResetInstance();
  Counter::ResetInstance();  // nothing to destroy: no-op
  EXPECT_EQ(g_destroyed, 2);
}

TEST(Manager, InitializeManagerBaseDoesNothingAndIsOverridable) {
  // A made-up address that is stored and compared but never read through.
  auto* host = reinterpret_cast<engine::Behaviour*>(0x10);
  PlainService::Instance().InitializeManager(host);  // base version: no effect, no crash
  // Calling through the base type shows that the override is reached by virtual dispatch.
  vornel::Manager<Service>& base = Service::Instance();
  base.InitializeManager(host);
  EXPECT_EQ(Service::Instance().host, host);
  Service::ResetInstance();
  EXPECT_EQ(Service::Instance().host, nullptr);
  Service::ResetInstance();
  PlainService::ResetInstance();
}

}  // namespace
