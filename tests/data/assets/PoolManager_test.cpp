/*
 * Covers a pool that hands out game objects by key and takes them back for reuse. AddEntry
 * registers a factory with a preload count and a maximum, Dequeue activates use of a waiting
 * object or makes a new one, and Enqueue returns it. The Poolable component carries the key and
 * the pooled flag, and these decide whether a return is accepted. Objects that are dropped vanish
 * only at Lifecycle::EndFrame.
 */
#include "data/assets/PoolManager.h"

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/routines/RoutineScheduler.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/SceneManager.h"

namespace vornel {
namespace {

class PoolManagerTest : public ::testing::Test {
 protected:
  // Preloads two objects and keeps at most two. The factory counts its calls in made, so the names
  // Fx1, Fx2 and so on show the order of creation.
  void SetUp() override {
    PoolManager::AddEntry(
        "fx",
        [this] {
          ++made;
          return engine::GameObject::Create("Fx" + std::to_string(made));
        },
        2, 2);
  }
  void TearDown() override {
    // The pool goes first, since its factory captures this fixture and its objects live in the
    // scene that is reset after it.
    PoolManager::ResetInstance();
    engine::RoutineScheduler::Reset();
    engine::SceneManager::Reset();
    engine::Lifecycle::Reset();
  }
  int made = 0;
};

TEST_F(PoolManagerTest, PreloadedInstancesWaitInactiveUnderThePoolParent) {
  EXPECT_EQ(made, 2);
  EXPECT_EQ(PoolManager::PooledCount("fx"), 2);
  EXPECT_FALSE(PoolManager::IsPoolUsing("fx"));
  engine::GameObject* parent = PoolManager::PoolParent();
  EXPECT_EQ(parent->Name(), "GameObject Pool Manager");
  ASSERT_EQ(parent->ChildCount(), 2u);
  EXPECT_FALSE(parent->Child(0)->ActiveSelf());
  EXPECT_TRUE(parent->Child(0)->GetComponent<Poolable>()->isPooled);
  // The key is taken, so the call returns false and the existing pool stays.
  EXPECT_FALSE(PoolManager::AddEntry(
      "fx", [] { return nullptr; }, 0, 1));
}

TEST_F(PoolManagerTest, DequeueTakesTheOldestThenMakesNew) {
  Poolable* a = PoolManager::Dequeue("fx");
  Poolable* b = PoolManager::Dequeue("fx");
  // The two preloaded objects are out by now, so this one comes from the factory as Fx3.
  Poolable* c = PoolManager::Dequeue("fx");
  ASSERT_TRUE(a && b && c);
  EXPECT_EQ(a->GetGameObject().Name(), "Fx1");
  EXPECT_EQ(b->GetGameObject().Name(), "Fx2");
  EXPECT_EQ(c->GetGameObject().Name(), "Fx3");
  EXPECT_EQ(c->key, "fx");
  EXPECT_FALSE(a->isPooled);
  EXPECT_TRUE(PoolManager::IsPoolUsing("fx"));
  EXPECT_EQ(PoolManager::Dequeue("nope"), nullptr);
}

TEST_F(PoolManagerTest, EnqueueIntoAFullPoolDestroysTheInstance) {
  Poolable* a = PoolManager::Dequeue("fx");
  Poolable* b = PoolManager::Dequeue("fx");
  Poolable* c = PoolManager::Dequeue("fx");
  // A handle turns false once its object is destroyed, so it can be tested afterwards where a raw
  // pointer could not.
  engine::Handle<engine::GameObject> third(&c->GetGameObject());
  PoolManager::Enqueue(a);
  PoolManager::Enqueue(b);
  PoolManager::Enqueue(c);
  engine::Lifecycle::EndFrame();
  EXPECT_FALSE(third);
  EXPECT_EQ(PoolManager::PooledCount("fx"), 2);
  // All three are accounted for: two wait and one was destroyed, so the pool no longer counts as
  // in use.
  EXPECT_FALSE(PoolManager::IsPoolUsing("fx"));
  EXPECT_EQ(PoolManager::Dequeue("fx"), a);  // oldest returned first again
}

TEST_F(PoolManagerTest, RefusedEnqueuesWarnAndChangeNothing) {
  Poolable* a = PoolManager::Dequeue("fx");
  engine::LogCapture capture;
  // The first return is accepted silently; the same object again is refused, because it is already
  // marked as pooled.
  PoolManager::Enqueue(a);
  EXPECT_EQ(capture.Lines().size(), 0u);
  PoolManager::Enqueue(a);
  EXPECT_TRUE(capture.Contains("NOT ENQUEUE fx"));
  PoolManager::Enqueue(nullptr);
  EXPECT_TRUE(capture.Contains("NOT ENQUEUE "));
  // A Poolable whose key has no pool is refused as well, and the pool "fx" keeps its count of 2.
  auto* stray = &engine::GameObject::Create("Stray")->AddComponent<Poolable>();
  stray->key = "other";
  PoolManager::Enqueue(stray);
  EXPECT_TRUE(capture.Contains("NOT ENQUEUE other"));
  EXPECT_EQ(PoolManager::PooledCount("fx"), 2);
  EXPECT_FALSE(PoolManager::IsPoolUsing("fx"));
}

TEST_F(PoolManagerTest, ClearEntryDestroysWaitingInstancesAndForgetsThePool) {
  engine::Handle<engine::GameObject> waiting(PoolManager::PoolParent()->Child(0));
  PoolManager::ClearEntry("fx");
  engine::Lifecycle::EndFrame();
  EXPECT_FALSE(waiting);
  EXPECT_EQ(PoolManager::Dequeue("fx"), nullptr);
  // Adding the key again works only because ClearEntry removed the entry itself and not just its
  // objects.
  EXPECT_TRUE(PoolManager::AddEntry(
      "fx", [] { return engine::GameObject::Create("x"); }, 0, 1));
}

TEST_F(PoolManagerTest, SetMaxCountBoundsWhatIsKept) {
  PoolManager::SetMaxCount("fx", 0);
  Poolable* a = PoolManager::Dequeue("fx");
  engine::Handle<engine::GameObject> handle(&a->GetGameObject());
  PoolManager::Enqueue(a);  // 1 still waits, over the new bound of 0
  engine::Lifecycle::EndFrame();
  EXPECT_FALSE(handle);
}

}  // namespace
}  // namespace vornel
