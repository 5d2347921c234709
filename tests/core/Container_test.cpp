/*
 * Checks how a container stores aspects under string keys, finds them again with a type check,
 * owns them, and walks them for start and destroy. Small aspect classes append their names to the
 * shared list g_calls, which the fixture clears before each test, so a test can compare the exact
 * order of a walk. Later tests cover walks that meet an exception or a change of the container.
 * The last test stands outside the fixture and rebuilds a container in the same storage, to show
 * that remembered look-ups do not survive it.
 */
#include "core/Container.h"
#include "core/Aspect.h"
#include "core/DestroyExtensions.h"
#include "core/IDestroy.h"
#include "core/IStart.h"
#include "core/IUpdate.h"
#include "core/StartExtensions.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace test_battle {

using corvid::common::container::Aspect;
using corvid::common::structures::IDestroy;
using corvid::common::structures::IStart;
using corvid::common::structures::IUpdate;

std::vector<std::string> g_calls;

class BaseBattleLogic : public Aspect, public IStart, public IDestroy {
 public:
  void OnStart() override { g_calls.push_back("BaseBattleLogic.OnStart"); }
  void OnDestroy() override { g_calls.push_back("BaseBattleLogic.OnDestroy"); }
};
// Adds nothing of its own, so calls on it are still logged under the base name; it exists to have
// a stored type that differs from the type named in the call.
class EndlessBattleLogic : public BaseBattleLogic {};

class UnitSystem : public Aspect, public IStart, public IUpdate {
 public:
  void OnStart() override { g_calls.push_back("UnitSystem.OnStart"); }
  void OnUpdate(float) override {}
};
class RandomSystem : public Aspect {};  // no lifecycle interface
class DeadSystem : public Aspect, public IDestroy {
 public:
  void OnDestroy() override { g_calls.push_back("DeadSystem.OnDestroy"); }
};
// Logs before it throws, so the list shows that the failing call was reached as well as that
// nothing came after it.
class FailingSystem : public Aspect, public IStart, public IDestroy {
 public:
  void OnStart() override {
    g_calls.push_back("FailingSystem.OnStart");
    throw std::runtime_error("start failed");
  }
  void OnDestroy() override {
    g_calls.push_back("FailingSystem.OnDestroy");
    throw std::runtime_error("destroy failed");
  }
};
// Counts its destructions in an int owned by the test, which must outlive the aspect. With a null
// pointer nothing is counted.
class Tracked : public Aspect {
 public:
  explicit Tracked(int* deaths = nullptr) : m_deaths(deaths) {}
  ~Tracked() override {
    if (m_deaths) ++*m_deaths;
  }

 private:
  int* m_deaths;
};

// Exists for the key test: the default key of a template type leaves out its arguments, so
// Generic<UnitSystem> gives "Generic". Two instantiations would therefore share one default key.
template <typename X>
class Generic : public Aspect {};

}  // namespace test_battle

namespace {

using corvid::common::container::AspectTypeError;
using corvid::common::container::Container;
using corvid::common::container::DuplicateAspectKeyError;
using corvid::common::container::IAspect;
using corvid::common::container::IContainer;
using corvid::common::structures::DestroyExtensions;
using corvid::common::structures::StartExtensions;
using namespace test_battle;

class ContainerTest : public ::testing::Test {
 protected:
  // The list is a global and would otherwise carry calls over from the test before.
  void SetUp() override { g_calls.clear(); }
  Container container;
};

TEST_F(ContainerTest, DefaultKeyIsTheSimpleNameOfTheTypeInTheCall) {
  EXPECT_EQ(IContainer::KeyFor<UnitSystem>(std::nullopt), "UnitSystem");
  EXPECT_EQ(IContainer::KeyFor<Generic<UnitSystem>>(std::nullopt), "Generic");
  // An explicit key replaces the type name entirely.
  EXPECT_EQ(IContainer::KeyFor<UnitSystem>("custom"), "custom");

  UnitSystem* units = container.AddAspect<UnitSystem>();
  EXPECT_EQ(container.GetAspect<UnitSystem>(), units);
  EXPECT_EQ(container.GetAspect<UnitSystem>("UnitSystem"), units);
  EXPECT_EQ(container.FindAspect("UnitSystem"), units);
  // Adding an aspect also sets its back-reference, which Grower relies on to reach its container.
  EXPECT_EQ(units->Container(), &container);
}

// The key comes from the type argument of the call, not from the object's dynamic type. Code that
// adds a derived logic under its base must look it up by the base type or pass the base key.
TEST_F(ContainerTest, DerivedObjectAddedUnderItsBaseTypeIsFoundOnlyAsTheBase) {
  auto* logic = container.AddAspect<BaseBattleLogic>(std::make_unique<EndlessBattleLogic>());
  EXPECT_NE(container.FindAspect("BaseBattleLogic"), nullptr);
  EXPECT_EQ(container.FindAspect("EndlessBattleLogic"), nullptr);
  EXPECT_EQ(container.GetAspect<BaseBattleLogic>(), logic);
  // The default key here is "EndlessBattleLogic", which nothing was stored under, so the answer is
  // null and not a type error.
  EXPECT_EQ(container.GetAspect<EndlessBattleLogic>(), nullptr);
  // Under the base key the stored object is still the derived one.
  EXPECT_NE(container.GetAspect<EndlessBattleLogic>("BaseBattleLogic"), nullptr);
}

TEST_F(ContainerTest, DuplicateKeyThrowsNamingTheKeyAndAddsNothing) {
  auto* first = container.AddAspect<UnitSystem>();
  int deaths = 0;
  try {
    // Ownership passes into the call even though it fails, so the refused object is destroyed by
    // the time the exception is handled. The clash is on the key alone; the two aspect types
    // differ.
    container.AddAspect<Tracked>(std::make_unique<Tracked>(&deaths), "UnitSystem");
    FAIL() << "no exception";
  } catch (const DuplicateAspectKeyError& e) {
    EXPECT_EQ(e.Key(), "UnitSystem");
    EXPECT_NE(std::string(e.what()).find("\"UnitSystem\""), std::string::npos) << e.what();
  }
  EXPECT_EQ(deaths, 1);  // the refused aspect is not kept
  // Stops the test here if the size is wrong, as indexing an empty list below would be undefined.
  ASSERT_EQ(container.Aspects().size(), 1u);
  EXPECT_EQ(container.Aspects()[0], first);
  EXPECT_EQ(container.GetAspect<UnitSystem>(), first);
  // The overload that builds the aspect itself obeys the same rule as the one that receives it.
  EXPECT_THROW(container.AddAspect<UnitSystem>(), DuplicateAspectKeyError);
  EXPECT_EQ(container.Aspects().size(), 1u);
}

TEST_F(ContainerTest, NullAspectIsRefused) {
  EXPECT_THROW(container.AddAspect<UnitSystem>(std::unique_ptr<UnitSystem>()),
               std::invalid_argument);
  // The refusal leaves no empty entry behind, so a walk over the aspects does not meet a null from
  // here.
  EXPECT_TRUE(container.Aspects().empty());
  EXPECT_EQ(container.GetAspect<UnitSystem>(), nullptr);
}

TEST_F(ContainerTest, LookupsOnAbsentKeysYieldNone) {
  EXPECT_EQ(container.GetAspect<UnitSystem>(), nullptr);
  // An absent key gives null whatever type is asked for; the type check applies only once
  // something is found.
  EXPECT_EQ(container.GetAspect<IAspect>("anything"), nullptr);
  EXPECT_FALSE(container.RemoveAspect<UnitSystem>());
  EXPECT_TRUE(container.Aspects().empty());
}

// Three outcomes must be kept apart: an absent key gives null, a matching type gives the pointer,
// and a present key holding another type throws.
TEST_F(ContainerTest, StoredAspectOfAnotherTypeIsATypeError) {
  container.AddAspect<RandomSystem>(std::make_unique<RandomSystem>(), "Shared");
  try {
    container.GetAspect<UnitSystem>("Shared");
    FAIL() << "no exception";
  } catch (const AspectTypeError& e) {
    EXPECT_EQ(e.Key(), "Shared");
  }
  // Asking for the common interface fits any stored aspect, so the entry is still readable after
  // the failed look-up.
  EXPECT_NE(container.GetAspect<IAspect>("Shared"), nullptr);
}

TEST_F(ContainerTest, AspectsKeepInsertionOrderAndRemoveTakesTheKeyAndTheEntry) {
  auto* a = container.AddAspect<UnitSystem>();
  auto* b = container.AddAspect<RandomSystem>();
  auto* c = container.AddAspect<DeadSystem>();
  ASSERT_EQ(container.Aspects().size(), 3u);
  EXPECT_EQ(container.Aspects()[0], a);
  EXPECT_EQ(container.Aspects()[1], b);
  EXPECT_EQ(container.Aspects()[2], c);

  EXPECT_TRUE(container.RemoveAspect<RandomSystem>());
  // The second removal finds no key and reports false instead of throwing.
  EXPECT_FALSE(container.RemoveAspect<RandomSystem>());
  ASSERT_EQ(container.Aspects().size(), 2u);
  EXPECT_EQ(container.Aspects()[0], a);
  // The entry behind the removed one moves up, so indices into the list do not stay valid across a
  // removal, while the relative order does.
  EXPECT_EQ(container.Aspects()[1], c);
  EXPECT_EQ(container.GetAspect<RandomSystem>(), nullptr);
  // The removed aspect keeps its back-reference and stays alive with the container.
  EXPECT_EQ(b->Container(), &container);
  // The key is free again.
  auto* again = container.AddAspect<RandomSystem>();
  // A key that is added again goes to the end and does not regain its old place, which also moves
  // it in later start and destroy walks.
  EXPECT_EQ(container.Aspects().back(), again);
}

// Removal takes an aspect out of look-ups and the list but does not destroy it, so pointers held
// elsewhere stay usable until the container goes. The count stays 0 after the removal and reaches
// 2 at the end of the inner scope.
TEST_F(ContainerTest, TheContainerOwnsItsAspectsRemovedOnesIncluded) {
  int deaths = 0;
  {
    Container owner;
    owner.AddAspect<Tracked>(std::make_unique<Tracked>(&deaths), "one");
    owner.AddAspect<Tracked>(std::make_unique<Tracked>(&deaths), "two");
    EXPECT_TRUE(owner.RemoveAspect<Tracked>("one"));
    EXPECT_EQ(deaths, 0);
  }
  EXPECT_EQ(deaths, 2);
}

TEST_F(ContainerTest, StartWalkCallsOnlyIStartAspectsInInsertionOrder) {
  // The base logic implements both start and destroy and is stored as a derived object, so it
  // shows up in both walks under its base name.
  container.AddAspect<BaseBattleLogic>(std::make_unique<EndlessBattleLogic>());
  container.AddAspect<RandomSystem>();
  container.AddAspect<DeadSystem>();
  container.AddAspect<UnitSystem>();
  StartExtensions::OnStart(container);
  // RandomSystem and DeadSystem have no start interface and are passed over without an error.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"BaseBattleLogic.OnStart", "UnitSystem.OnStart"}));

  g_calls.clear();
  DestroyExtensions::OnDestroy(container);  // insertion order, not reversed
  EXPECT_EQ(g_calls,
            (std::vector<std::string>{"BaseBattleLogic.OnDestroy", "DeadSystem.OnDestroy"}));
}

// The first exception ends the walk and reaches the caller unchanged. Aspects behind the failing
// one are not called: here UnitSystem is never started and DeadSystem never destroyed, so a caller
// cannot assume that a failed destroy walk reached everyone.
TEST_F(ContainerTest, WalksStopAtTheFirstFailureAndPropagateIt) {
  container.AddAspect<BaseBattleLogic>();
  container.AddAspect<FailingSystem>();
  container.AddAspect<UnitSystem>();
  container.AddAspect<DeadSystem>();
  EXPECT_THROW(StartExtensions::OnStart(container), std::runtime_error);
  EXPECT_EQ(g_calls,
            (std::vector<std::string>{"BaseBattleLogic.OnStart", "FailingSystem.OnStart"}));
  g_calls.clear();
  // The failed start does not block a later destroy walk, which begins again at the first aspect,
  // even for those whose start was never reached.
  EXPECT_THROW(DestroyExtensions::OnDestroy(container), std::runtime_error);
  EXPECT_EQ(g_calls,
            (std::vector<std::string>{"BaseBattleLogic.OnDestroy", "FailingSystem.OnDestroy"}));
}

// Adds to its own container from inside the start walk, the change that the next test expects to
// be refused.
class Grower : public Aspect, public IStart {
 public:
  void OnStart() override { Container()->AddAspect<RandomSystem>(); }
};

// The add itself is not what the test expects to fail; the walk notices the change after the
// callback and throws a logic_error. UnitSystem comes next in order but is not started, hence the
// empty list.
TEST_F(ContainerTest, ChangingTheContainerDuringAWalkIsAProgrammingError) {
  container.AddAspect<Grower>();
  container.AddAspect<UnitSystem>();
  EXPECT_THROW(StartExtensions::OnStart(container), std::logic_error);
  EXPECT_TRUE(g_calls.empty());  // the walk stopped right after the change
}

// Both the typed calls and the walk are made through a reference to the interface, so neither
// depends on the concrete container type.
TEST_F(ContainerTest, WalksWorkThroughTheInterface) {
  IContainer& world = container;
  world.AddAspect<UnitSystem>();
  EXPECT_NE(world.GetAspect<UnitSystem>(), nullptr);
  StartExtensions::OnStart(world);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"UnitSystem.OnStart"}));
}

}  // namespace

namespace corvid::common::container {
namespace {

// Look-ups are remembered per container and revision; every change and every new container
// must be seen, even one built in the very storage of the last.
TEST(ContainerLookUpTest, RememberedLookUpsFollowChangesAndNewContainersAtTheSameAddress) {
  // An optional keeps its value inside itself, so reset followed by emplace builds a new container
  // at the address of the old one.
  std::optional<Container> slot;
  slot.emplace();
  UnitSystem* first = slot->AddAspect(std::make_unique<UnitSystem>());
  EXPECT_EQ(slot->GetAspect<UnitSystem>(), first);
  EXPECT_TRUE(slot->RemoveAspect<UnitSystem>());
  // The look-up above has already found the aspect once; a remembered answer that outlived the
  // removal would return first here.
  EXPECT_EQ(slot->GetAspect<UnitSystem>(), nullptr);
  UnitSystem* second = slot->AddAspect(std::make_unique<UnitSystem>());
  EXPECT_EQ(slot->GetAspect<UnitSystem>(), second);

  const Container* before = &*slot;
  slot.reset();
  slot.emplace();  // the same address; the same three changes before the first look-up
  ASSERT_EQ(&*slot, before);
  // Add, remove, add repeats the changes made to the old container. A memory keyed by address and
  // a per-container change count alone would take the two for the same state and return second,
  // which is already destroyed.
  slot->AddAspect(std::make_unique<UnitSystem>());
  slot->RemoveAspect<UnitSystem>();
  UnitSystem* third = slot->AddAspect(std::make_unique<UnitSystem>());
  EXPECT_EQ(slot->GetAspect<UnitSystem>(), third);
  slot.reset();
  slot.emplace();
  // Here the new container has had no change at all, so a stale answer would be the dangling
  // third.
  EXPECT_EQ(slot->GetAspect<UnitSystem>(), nullptr);
}

}  // namespace
}  // namespace corvid::common::container
