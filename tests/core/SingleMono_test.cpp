/*
 * Follows how a component singleton finds its instance: an existing component first, then an
 * active object named after the type, and otherwise an error. The result is cached until the
 * component is destroyed or the cache is reset.
 */
#include "core/SingleMono.h"

#include <gtest/gtest.h>

#include "engine/app/App.h"
#include "engine/scene/SceneManager.h"

namespace {

using engine::GameObject;

class MainMono : public vornel::SingleMono<MainMono> {};

class SingleMonoTest : public ::testing::Test {
 protected:
  // As a member, app is built before this body runs and destroyed after the destructor's body, so
  // both resets happen while it exists.
  SingleMonoTest() {
    engine::SceneManager::Reset();
    MainMono::ResetInstance();
  }
  ~SingleMonoTest() override {
    engine::SceneManager::Reset();
    MainMono::ResetInstance();
  }
  engine::App app;
};

TEST_F(SingleMonoTest, AnExistingInstanceIsFoundAndCached) {
  GameObject* holder = GameObject::Create("Debug");
  auto& existing = holder->AddComponent<MainMono>();
  EXPECT_EQ(&MainMono::Instance(), &existing);
  EXPECT_TRUE(MainMono::HasInstance());
  EXPECT_EQ(&MainMono::Instance(), &existing);
}

TEST_F(SingleMonoTest, AnObjectNamedAfterTheTypeReceivesANewInstanceAndSurvives) {
  GameObject* named = GameObject::Create("MainMono");
  // The object carries no component yet; Instance() adds one to it and moves the object to the
  // persistent scene.
  MainMono& made = MainMono::Instance();
  EXPECT_EQ(&made.GetGameObject(), named);
  EXPECT_EQ(named->GetScene(), &engine::SceneManager::PersistentScene());
  EXPECT_EQ(&MainMono::Instance(), &made);
}

TEST_F(SingleMonoTest, WithNeitherItFailsWithTheMissingInstanceMessage) {
  GameObject::Create("SomethingElse");
  GameObject* inactive = GameObject::Create("MainMono");
  inactive->SetActive(false);  // inactive objects are not looked at
  try {
    MainMono::Instance();
    FAIL() << "expected MissingInstanceError";
  } catch (const vornel::MissingInstanceError& e) {
    EXPECT_STREQ(e.what(), "缺少实例对象");
  }
}

TEST_F(SingleMonoTest, ADestroyedInstanceIsNotReturned) {
  GameObject* first = GameObject::Create("first");
  first->AddComponent<MainMono>();
  MainMono::Instance();
  engine::Object::Destroy(first);
  // Destroy is deferred, so a step of the app has to run before the cached instance counts as
  // gone.
  ASSERT_TRUE(app.Step());
  EXPECT_FALSE(MainMono::HasInstance());
  auto& second = GameObject::Create("second")->AddComponent<MainMono>();
  EXPECT_EQ(&MainMono::Instance(), &second);
}

}  // namespace
