/*
 * Pins down the order in which scene objects and their behaviours receive lifecycle calls.
 * Recorders and small one-purpose behaviours write to a journal while a test creates, activates,
 * reparents or destroys objects and steps the app; the journal is then compared with the exact
 * expected list. Tests clear it between stages, so each comparison covers just the calls since the
 * last clear. Handles are used to look at objects that may have been freed, where a raw pointer
 * would dangle.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/scene/Lifecycle.h"
#include "engine/scene/SceneFixture.h"

namespace {

using engine::GameObject;
using engine::Handle;
using engine::Object;
using engine::testing::Recorder;
using Journal = std::vector<std::string>;

class LifecycleTest : public engine::testing::SceneTest {};

TEST_F(LifecycleTest, FirstFramesRunInTheDocumentedOrder) {
  Journal& j = journal;
  GameObject* a = GameObject::Create("a");
  a->AddComponent<Recorder>(&j);
  GameObject* b = GameObject::Create("b", a);
  b->AddComponent<Recorder>(&j);
  // On an active object both calls happen inside AddComponent, before any frame; Start waits for
  // the first step.
  EXPECT_EQ(j, (Journal{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));

  j.clear();
  ASSERT_TRUE(app.Step());
  // Each phase finishes for both objects before the next phase begins, so a LateUpdate can rely on
  // the Updates of that frame being done.
  EXPECT_EQ(
      j, (Journal{"a.Start", "b.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
  j.clear();
  ASSERT_TRUE(app.Step());
  EXPECT_EQ(j, (Journal{"a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
}

// Has code for one phase only and notes it as "<object>.<phase>".
class OnlyUpdate : public engine::Behaviour {
 public:
  explicit OnlyUpdate(Journal* j) : m_j(j) {}
  void Update() override { m_j->push_back(GetGameObject().Name() + ".Update"); }

 private:
  // Points at the fixture's journal and does not own it; the journal has to outlive the behaviour.
  Journal* m_j;
};
class OnlyLateUpdate : public engine::Behaviour {
 public:
  explicit OnlyLateUpdate(Journal* j) : m_j(j) {}
  void LateUpdate() override { m_j->push_back(GetGameObject().Name() + ".LateUpdate"); }

 private:
  Journal* m_j;
};

TEST_F(LifecycleTest, BehavioursWithCodeForOnePhaseKeepTheirOrderAsOthersComeAndGo) {
  Journal& j = journal;
  GameObject* a = GameObject::Create("a");
  a->AddComponent<OnlyLateUpdate>(&j);
  GameObject* b = GameObject::Create("b");
  b->AddComponent<OnlyUpdate>(&j);
  GameObject* c = GameObject::Create("c");
  c->AddComponent<Recorder>(&j);
  // This step uses up c's Start, so that the next one shows the plain per-frame calls.
  ASSERT_TRUE(app.Step());
  j.clear();
  ASSERT_TRUE(app.Step());
  // a was added first but has no Update, so it appears in the late phase alone, ahead of c.
  EXPECT_EQ(j, (Journal{"b.Update", "c.Update", "a.LateUpdate", "c.LateUpdate"}));

  Object::Destroy(b);
  GameObject* d = GameObject::Create("d");
  d->AddComponent<OnlyUpdate>(&j);
  ASSERT_TRUE(app.Step());  // b goes at the end of this frame; d starts
  j.clear();
  ASSERT_TRUE(app.Step());
  EXPECT_EQ(j, (Journal{"c.Update", "d.Update", "a.LateUpdate", "c.LateUpdate"}));
  c->SetActive(false);
  j.clear();
  ASSERT_TRUE(app.Step());
  EXPECT_EQ(j, (Journal{"d.Update", "a.LateUpdate"}));
  c->SetActive(true);
  j.clear();
  ASSERT_TRUE(app.Step());
  // c is back ahead of d although it was enabled last: the order goes by when a behaviour was
  // added, not by when it was activated.
  EXPECT_EQ(j, (Journal{"c.Update", "d.Update", "a.LateUpdate", "c.LateUpdate"}));
}

TEST_F(LifecycleTest, DeactivationWalksChildrenFirstAndActivationParentFirst) {
  Journal& j = journal;
  GameObject* root = GameObject::Create("root");
  root->AddComponent<Recorder>(&j);
  for (const char* name : {"c1", "c2"}) GameObject::Create(name, root)->AddComponent<Recorder>(&j);
  j.clear();

  root->SetActive(false);
  // The exact reverse of the activation order: the last child goes first and the root last.
  EXPECT_EQ(j, (Journal{"c2.OnDisable", "c1.OnDisable", "root.OnDisable"}));
  j.clear();
  ASSERT_TRUE(app.Step());
  EXPECT_TRUE(j.empty()) << "inactive objects get no frame calls";

  root->SetActive(true);
  EXPECT_EQ(j, (Journal{"root.OnEnable", "c1.OnEnable", "c2.OnEnable"}));
}

TEST_F(LifecycleTest, AwakeWaitsForTheFirstActivation) {
  Journal& j = journal;
  GameObject* parent = GameObject::Create("parent");
  parent->SetActive(false);
  GameObject* child = GameObject::Create("child", parent);
  auto& r = child->AddComponent<Recorder>(&j);
  // Two things now hold the behaviour back, the inactive parent and its own switch. They are
  // lifted one at a time below to show that Awake depends on the first and OnEnable on both.
  r.SetEnabled(false);
  ASSERT_TRUE(app.Step());
  EXPECT_TRUE(j.empty());

  parent->SetActive(true);
  EXPECT_EQ(j, (Journal{"child.Awake"})) << "a disabled behaviour awakes but is not enabled";
  j.clear();
  r.SetEnabled(true);
  EXPECT_EQ(j, (Journal{"child.OnEnable"}));
  j.clear();
  ASSERT_TRUE(app.Step());
  EXPECT_EQ(j, (Journal{"child.Start", "child.Update", "child.LateUpdate"}));
}

TEST_F(LifecycleTest, AWokenBehaviourWaitingThroughQuietFramesStartsOnceItsObjectIsBack) {
  Journal& j = journal;
  GameObject* screen = GameObject::Create("screen");
  GameObject* part = GameObject::Create("part", screen);
  part->AddComponent<Recorder>(&j);
  screen->SetActive(false);  // closed before its first frame: awake, not started
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(app.Step());
  j.clear();
  screen->SetActive(true);
  ASSERT_TRUE(app.Step());
  // No second Awake: that ran when the component was added. The Start still owed survives the
  // three inactive frames and comes before the first Update.
  EXPECT_EQ(j, (Journal{"part.OnEnable", "part.Start", "part.Update", "part.LateUpdate"}));
}

// Runs a function in its Update once.
class Once : public engine::Behaviour {
 public:
  std::function<void()> action;

 protected:
  void Update() override {
    // exchange empties action before the call, so it runs once even if it throws, and the function
    // stays alive as a temporary while it runs.
    if (action) std::exchange(action, nullptr)();
  }
};

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrame) {
  Journal& j = journal;
  // Update runs in the order behaviours were added: the killer's comes first.
  auto& killer = GameObject::Create("killer")->AddComponent<Once>();
  GameObject* victim = GameObject::Create("victim");
  victim->AddComponent<Recorder>(&j);
  GameObject* child = GameObject::Create("child", victim);
  child->AddComponent<Recorder>(&j);
  Handle<GameObject> victimHandle(victim);
  Handle<GameObject> childHandle(child);
  bool seenInFrame = false;
  killer.action = [&] {
    Object::Destroy(victim);
    // Still there for the rest of the frame, but marked.
    seenInFrame =
        victimHandle.Get() == victim && victim->IsDestroying() && !victimHandle.IsUsable();
  };
  ASSERT_TRUE(app.Step());
  EXPECT_TRUE(seenInFrame);
  // Starts run before the Updates, so victim and child still get theirs in the frame that kills
  // them. At its end the child is taken down completely before its parent.
  EXPECT_EQ(j, (Journal{"victim.Awake", "victim.OnEnable", "child.Awake", "child.OnEnable",
                        "victim.Start", "child.Start", "child.OnDisable", "child.OnDestroy",
                        "victim.OnDisable", "victim.OnDestroy"}))
      << "no Update for an object destroyed earlier in the frame";
  EXPECT_FALSE(victimHandle);
  EXPECT_FALSE(childHandle);
  // The killer is the one root left.
  EXPECT_EQ(engine::SceneManager::ActiveScene().RootCount(), 1u);
}

class DestroysOnDestroy : public engine::Behaviour {
 public:
  GameObject* other = nullptr;

 protected:
  // Asks for a further destruction while one is being carried out, which has to be handled in the
  // same pass and not in the next frame.
  void OnDestroy() override { Object::Destroy(other); }
};

TEST_F(LifecycleTest, DestructionCascadesInTheSameFrame) {
  GameObject* first = GameObject::Create("first");
  GameObject* second = GameObject::Create("second");
  first->AddComponent<DestroysOnDestroy>().other = second;
  Handle<GameObject> secondHandle(second);
  Object::Destroy(first);
  ASSERT_TRUE(app.Step());
  EXPECT_FALSE(secondHandle);
}

TEST_F(LifecycleTest, DestroyingAComponentKeepsItsObject) {
  Journal& j = journal;
  GameObject* o = GameObject::Create("o");
  auto& r = o->AddComponent<Recorder>(&j);
  Handle<Recorder> handle(&r);
  Object::Destroy(&r);
  Object::Destroy(&o->GetTransform());  // refused: an object needs its transform
  ASSERT_TRUE(app.Step());
  EXPECT_FALSE(handle);
  EXPECT_EQ(o->GetComponent<Recorder>(), nullptr);
  // The transform is still there and still the first component of the object.
  EXPECT_EQ(&o->GetTransform(), o->Components().front().get());
}

TEST_F(LifecycleTest, DelayedDestroyWaitsForScaledTime) {
  GameObject* o = GameObject::Create("o");
  Handle<GameObject> handle(o);
  Object::Destroy(o, 0.25f);
  ASSERT_TRUE(app.Step());  // t = 0.1
  ASSERT_TRUE(app.Step());  // t = 0.2
  EXPECT_TRUE(handle);
  // The wait of 0.25 s falls between frames 2 and 3, so the object goes in the first frame whose
  // time has passed it.
  ASSERT_TRUE(app.Step());  // t = 0.3
  EXPECT_FALSE(handle);
}

TEST_F(LifecycleTest, HandlesOfFreedObjectsStayEmptyWhenTheSlotIsReused) {
  GameObject* old = GameObject::Create("old");
  Handle<GameObject> handle(old);
  const auto slot = old->SlotIndex();
  Object::Destroy(old);
  ASSERT_TRUE(app.Step());
  GameObject* fresh = GameObject::Create("fresh");
  // Both objects have had the same slot index, so the index alone cannot tell them apart; the old
  // handle must not resolve to the new object.
  EXPECT_EQ(fresh->SlotIndex(), slot) << "the freed slot is handed out again";
  EXPECT_EQ(handle.Get(), nullptr);
  EXPECT_EQ(Handle<GameObject>(fresh).Get(), fresh);
  EXPECT_EQ(Handle<GameObject>().Get(), nullptr);
}

class Thrower : public engine::Behaviour {
 protected:
  void Update() override { throw std::runtime_error("bad wave row"); }
};

TEST_F(LifecycleTest, AnExceptionInAFrameIsReportedWithFrameAndObject) {
  // One good frame first, so that the failure is reported for frame 2 and not for the first frame.
  ASSERT_TRUE(app.Step());
  GameObject::Create("Battle Controllor")->AddComponent<Thrower>();
  EXPECT_EQ(app.RunFrames(5), 1);
  EXPECT_TRUE(app.Failed());
  EXPECT_EQ(app.FailureMessage(), "frame 2, object \"Battle Controllor\" (Update): bad wave row");
  // The in-frame state has to be cleared even when an exception leaves the frame early.
  EXPECT_FALSE(engine::Lifecycle::InFrame());
  EXPECT_EQ(engine::Time::FrameCount(), 2) << "no frame runs after a failure";
}

TEST_F(LifecycleTest, ReparentingIntoAnInactiveParentDisables) {
  Journal& j = journal;
  GameObject* hidden = GameObject::Create("hidden");
  hidden->SetActive(false);
  GameObject* o = GameObject::Create("o");
  o->AddComponent<Recorder>(&j);
  j.clear();
  ASSERT_TRUE(o->SetParent(hidden));
  EXPECT_EQ(j, (Journal{"o.OnDisable"}));
  // Reparenting leaves the object's own flag alone; only the state in the hierarchy, which takes
  // in the parent, turns false.
  EXPECT_TRUE(o->ActiveSelf());
  EXPECT_FALSE(o->ActiveInHierarchy());
  // o already sits under hidden, so this would make hidden its own ancestor. The refusal leaves it
  // a root.
  EXPECT_FALSE(hidden->SetParent(o)) << "a cycle is refused";
  EXPECT_EQ(hidden->Parent(), nullptr);
}

}  // namespace
