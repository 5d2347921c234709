/*
 * Checks how scenes are loaded, replaced and refused, using a fake source whose scenes are built
 * in code. The fake source and the recorders write to or share one journal, so a test can compare
 * the exact order of lifecycle calls. A load requested outside a frame happens at once, while one
 * requested from an update or a routine waits for the end of the frame. Tests clear the journal
 * after their setup, since waking the setup objects would otherwise show up in it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "engine/Log.h"
#include "engine/scene/ISceneSource.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneFixture.h"

namespace {

using engine::GameObject;
using engine::Handle;
using engine::Scene;
using engine::SceneManager;
using engine::testing::Recorder;
using Journal = std::vector<std::string>;

// Scene i holds one root "scene<i>" with a Recorder; scene "Broken" throws half-way.
class FakeSource : public engine::ISceneSource {
 public:
  explicit FakeSource(Journal* journal) : m_journal(journal) {}
  int SceneCount() const override { return 4; }
  std::string SceneName(int index) const override {
    return index == 3 ? "Broken" : "Scene" + std::to_string(index);
  }
  void Build(int index, Scene& scene) override {
    GameObject* root = scene.CreateRoot("scene" + std::to_string(index));
    root->AddComponent<Recorder>(m_journal);
    // The root and its recorder already exist when this throws, so a failed load has a partly
    // built scene to discard.
    if (index == 3) throw std::runtime_error("Scenes/Broken.json: missing prefab");
  }

 private:
  Journal* m_journal;
};

class SceneManagerTest : public engine::testing::SceneTest {
 protected:
  // The source is a member and is constructed before this body runs, so the manager receives the
  // address of a finished object.
  SceneManagerTest() : source(&journal) { SceneManager::SetSceneSource(&source); }
  FakeSource source;
};

TEST_F(SceneManagerTest, LoadingReplacesTheSceneAndKeepsSurvivors) {
  GameObject* keeper = GameObject::Create("GameBase");
  keeper->AddComponent<Recorder>(&journal);
  GameObject::DontDestroyOnLoad(keeper);
  GameObject* local = GameObject::Create("local");
  local->AddComponent<Recorder>(&journal);
  Handle<GameObject> localHandle(local);
  // Dropping the setup entries leaves just what the load causes; the keeper must add nothing, as
  // it is neither disabled nor woken again.
  journal.clear();

  ASSERT_TRUE(SceneManager::LoadScene(1));
  // The new scene wakes only after the old one is gone.
  EXPECT_EQ(journal,
            (Journal{"local.OnDisable", "local.OnDestroy", "scene1.Awake", "scene1.OnEnable"}));
  EXPECT_EQ(SceneManager::ActiveScene().BuildIndex(), 1);
  EXPECT_EQ(SceneManager::ActiveScene().Name(), "Scene1");
  // The handle turns false once its object is destroyed, where the plain pointer could not tell.
  EXPECT_FALSE(localHandle);
  EXPECT_EQ(GameObject::FindInScenes("GameBase"), keeper);
  EXPECT_EQ(GameObject::FindInScenes("scene1")->GetScene(), &SceneManager::ActiveScene());

  ASSERT_TRUE(SceneManager::LoadScene("Scene2"));
  EXPECT_EQ(GameObject::FindInScenes("scene1"), nullptr);
  EXPECT_NE(GameObject::FindInScenes("scene2"), nullptr);
  EXPECT_EQ(GameObject::FindInScenes("GameBase"), keeper);
}

TEST_F(SceneManagerTest, LoadsAskedForInsideAFrameHappenAtItsEnd) {
  struct Loader : engine::Behaviour {
    bool sawOldScene = false;
    void Update() override {
      // The starting scene has build index -1. This object survives the load, so without the check
      // it would ask for scene 2 again in each later frame.
      if (SceneManager::ActiveScene().BuildIndex() != -1) return;
      SceneManager::LoadScene(2);
      sawOldScene = SceneManager::ActiveScene().BuildIndex() == -1;
    }
  };
  GameObject* g = GameObject::Create("g");
  auto& loader = g->AddComponent<Loader>();
  // The flag is read after the load, so the loader must outlive the scene it was created in.
  GameObject::DontDestroyOnLoad(g);
  ASSERT_TRUE(app.Step());
  EXPECT_TRUE(loader.sawOldScene);
  EXPECT_EQ(SceneManager::ActiveScene().BuildIndex(), 2);
}

TEST_F(SceneManagerTest, ARoutineLoadingAtBootKeepsItsHostUntilTheFrameEnds) {
  GameObject* boot = GameObject::Create("boot");
  struct Host : engine::Behaviour {};
  auto& host = boot->AddComponent<Host>();
  bool hostAliveAfterLoad = false;
  // The lambda takes pointers as parameters because a coroutine keeps copies of its parameters,
  // while captures would stay in the temporary lambda object. The body runs up to its first
  // co_await inside StartRoutine, so the flag is already set when the call returns.
  host.StartRoutine([](Host* h, bool* alive) -> engine::Routine {
    SceneManager::LoadScene(1);
    *alive = Handle<Host>(h).Get() == h && h->GetGameObject().Name() == "boot";
    co_await engine::NextFrame();
  }(&host, &hostAliveAfterLoad));
  EXPECT_TRUE(hostAliveAfterLoad);
  EXPECT_EQ(SceneManager::ActiveScene().BuildIndex(), -1);
  ASSERT_TRUE(app.Step());
  EXPECT_EQ(SceneManager::ActiveScene().BuildIndex(), 1);
}

TEST_F(SceneManagerTest, UnknownScenesAreRefusedWithAMessage) {
  engine::LogCapture capture;
  EXPECT_FALSE(SceneManager::LoadScene(9));
  EXPECT_TRUE(capture.Contains("cannot load scene 9: there are 4 scenes"));
  EXPECT_FALSE(SceneManager::LoadScene("Lobby"));
  EXPECT_TRUE(capture.Contains("cannot load scene \"Lobby\": no scene has that name"));
  // An invalid index still yields an operation object, already finished and marked failed, so a
  // caller can check it without waiting.
  auto op = SceneManager::LoadSceneAsync(-1);
  EXPECT_TRUE(op->IsDone());
  EXPECT_TRUE(op->Failed());
}

TEST_F(SceneManagerTest, ABrokenSceneLeavesTheCurrentOneInPlace) {
  ASSERT_TRUE(SceneManager::LoadScene(1));
  journal.clear();
  // Outside a frame the source's exception reaches the caller. The new scene is built before the
  // old one is torn down, which is why scene 1 is untouched.
  EXPECT_THROW(SceneManager::LoadScene(3), std::runtime_error);
  EXPECT_EQ(SceneManager::ActiveScene().BuildIndex(), 1);
  EXPECT_NE(GameObject::FindInScenes("scene1"), nullptr);
  EXPECT_EQ(GameObject::FindInScenes("scene3"), nullptr);
  EXPECT_TRUE(journal.empty()) << "the half-built scene never woke";
}

TEST_F(SceneManagerTest, AsynchronousLoadsProgressOverLaterFrames) {
  std::vector<float> progress;
  auto op = SceneManager::LoadSceneAsync(2);
  // Activation is held back, so progress climbs to 0.9 on the first frame and stays there until it
  // is allowed.
  op->SetAllowSceneActivation(false);
  progress.push_back(op->Progress());
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(app.Step());
    progress.push_back(op->Progress());
  }
  EXPECT_EQ(progress, (std::vector<float>{0.0f, 0.9f, 0.9f, 0.9f}));
  EXPECT_FALSE(op->IsDone());
  EXPECT_EQ(SceneManager::ActiveScene().BuildIndex(), -1) << "held back until activation";

  op->SetAllowSceneActivation(true);
  ASSERT_TRUE(app.Step());
  EXPECT_TRUE(op->IsDone());
  EXPECT_FALSE(op->Failed());
  EXPECT_EQ(op->Progress(), 1.0f);
  EXPECT_EQ(SceneManager::ActiveScene().BuildIndex(), 2);
}

TEST_F(SceneManagerTest, BrokenScenesLoadedAtTheEndOfAFrameAreReported) {
  ASSERT_TRUE(SceneManager::LoadScene(1));
  engine::LogCapture capture;
  auto op = SceneManager::LoadSceneAsync(3);
  // Here no caller is left to catch the exception, so it ends up in the log and in the operation's
  // failed state.
  ASSERT_TRUE(app.Step());
  ASSERT_TRUE(app.Step());
  EXPECT_TRUE(op->IsDone());
  EXPECT_TRUE(op->Failed());
  EXPECT_TRUE(capture.Contains("scene 3 could not be loaded: Scenes/Broken.json: missing prefab"));

  struct Loader : engine::Behaviour {
    void Update() override { SceneManager::LoadScene(3); }
  };
  GameObject::Create("loader")->AddComponent<Loader>();
  // Clearing removes the message of the asynchronous attempt, so the count of 1 belongs to the
  // load made from Update.
  capture.Clear();
  ASSERT_TRUE(app.Step());
  EXPECT_EQ(capture.Count("scene 3 could not be loaded: Scenes/Broken.json: missing prefab"), 1u);
  EXPECT_EQ(SceneManager::ActiveScene().BuildIndex(), 1) << "the current scene stays";
}

TEST_F(SceneManagerTest, ListenersHearEveryLoad) {
  std::vector<int> heard;
  SceneManager::AddSceneLoadedListener([&](Scene& s) { heard.push_back(s.BuildIndex()); });
  SceneManager::LoadScene(0);
  SceneManager::LoadScene(2);
  EXPECT_EQ(heard, (std::vector<int>{0, 2}));
}

}  // namespace
