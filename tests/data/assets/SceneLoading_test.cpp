/*
 * Takes scenes from asset files to live objects and runs whole scene changes through LoadManager.
 * SceneSource reads the scene list from the bundles, SceneManager builds a scene by its index in
 * that list, and LoadManager wraps this in a loading screen, sound and screen hooks, and optional
 * extra work. A change is spread over frames, so the tests step the App until IsLoading turns
 * false. The managers are shared by the whole process and are reset after use, because they would
 * otherwise carry scenes, routines and hooks into the next test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "AssetTestTree.h"
#include "data/assets/LoadManager.h"
#include "data/assets/SceneSource.h"
#include "engine/Log.h"
#include "engine/ui/ToolkitComponents.h"
#include "engine/app/App.h"
#include "engine/routines/RoutineScheduler.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/Time.h"

namespace vornel {
namespace {

using test::AssetTestTree;

// Has no behaviour of its own; it only gives InitializeManager a live component to work with.
class Host : public engine::Behaviour {};

class RecordingScreen : public ILoadingScreen {
 public:
  // Progress arrives as a fraction from 0 to 1 and is kept as a percentage, so the tests can
  // compare it with 30 and 100.
  void SetProgress(float fraction) override { shown.push_back(fraction * 100.0f); }
  void Close() override { closed = true; }
  std::vector<float> shown;
  bool closed = false;
};

// Finishes in five calls of Operate.
class FiveStepOperation : public LoadManager::LoadOperation {
 public:
  void Operate() override {
    // Counts first and divides after, so the calls report 0.2, 0.4, 0.6, 0.8 and 1.0, and the
    // fifth also ends the operation.
    progress = static_cast<float>(++steps) / 5.0f;
    if (steps == 5) Done();
  }
  int steps = 0;
};

class SceneLoadingTest : public ::testing::Test {
 protected:
  SceneLoadingTest() : tree("scenes") {
    // The position in this list is the scene index used throughout: 0 Boot, 1 Loading, 2 Lobby, 3
    // dungeon, 4 broken. Inserting an entry shifts the numbers the tests pass to LoadScene and
    // StartLoadLevel.
    tree.Write("Scenes/SceneList.json", R"({"type": "scenelist", "scenes": [
        {"name": "Boot", "asset": "Scenes/Boot"}, {"name": "Loading", "asset": "Scenes/Loading"},
        {"name": "Lobby", "asset": "Scenes/Lobby"}, {"name": "dungeon", "asset": "Scenes/Battle_dungeon"},
        {"name": "broken", "asset": "Scenes/Broken"}]})");
    // Listed like any other scene but naming a component class that does not exist, so the index
    // is accepted and the failure comes only when the scene is built.
    tree.Write("Scenes/Broken.json", R"({"type": "scene", "objects": [
        {"name": "X", "components": [{"class": "NoSuchBehaviour"}]}]})");
    tree.Write("Scenes/Boot.json", R"({"type": "scene", "objects": [{"name": "GameBase"}]})");
    tree.Write("Scenes/Loading.json", R"({"type": "scene", "objects": [{"name": "Main Camera"}]})");
    tree.Write("Scenes/Lobby.json", R"({"type": "scene", "objects": [{"name": "LobbyRoot"}]})");
    tree.Write("Scenes/Battle_dungeon.json", R"({"type": "scene", "objects": [
        {"name": "Map", "tag": "Node_Map", "children": [{"prefab": "Maps/Rock"}]},
        {"name": "Player", "tag": "Node_Player", "children": [{"name": "player_point"}]}]})");
    tree.Write("Maps/Rock.json", R"({"type": "prefab", "name": "Rock"})");
    tree.BuildAndLoad();
    // The list itself lives in a bundle, so the tree has to be built and loaded first.
    // SceneManager is given a pointer to the fixture's member, which must outlive its use.
    source.Load();
    engine::SceneManager::SetSceneSource(&source);
  }
  ~SceneLoadingTest() override {
    // These run before the members are destroyed, so the managers are cleared while the scene
    // source and the asset tree still exist.
    LoadManager::ResetInstance();
    engine::RoutineScheduler::Reset();
    engine::SceneManager::Reset();
    engine::Lifecycle::Reset();
  }

  SceneSource source;
  AssetTestTree tree;
};

TEST_F(SceneLoadingTest, SceneListAndSceneBuildWithNestedPrefabs) {
  EXPECT_EQ(source.SceneCount(), 5);
  EXPECT_EQ(source.SceneName(1), "Loading");
  ASSERT_TRUE(engine::SceneManager::LoadScene(3));
  EXPECT_EQ(engine::SceneManager::ActiveScene().Name(), "dungeon");
  EXPECT_NE(engine::GameObject::FindInScenes("Player/player_point"), nullptr);
  engine::GameObject* map = engine::GameObject::FindWithTag("Node_Map");
  ASSERT_NE(map, nullptr);
  // The single child comes from the nested prefab reference to Maps/Rock, which shows that prefabs
  // are expanded while the scene is built.
  ASSERT_EQ(map->ChildCount(), 1u);
  EXPECT_EQ(map->Child(0)->Name(), "Rock");
  // Built and released: neither the scene nor its prefab keeps a bundle loaded.
  EXPECT_EQ(ResourceManager::Instance().GetReferencedCount("Scenes/Battle_dungeon"), std::nullopt);
  EXPECT_EQ(ResourceManager::Instance().GetReferencedCount("Maps/Rock"), std::nullopt);
}

TEST_F(SceneLoadingTest, SceneChangeShowsThirtyThenTheOperationUpToAHundred) {
  engine::App app;
  engine::GameObject* root = engine::GameObject::Create("GameBase");
  // The host sits on this object. A scene change destroys the objects of the old scene, and the
  // host has to live through that for the change to finish.
  engine::GameObject::DontDestroyOnLoad(root);
  Host& host = root->AddComponent<Host>();
  RecordingScreen screen;
  std::vector<std::string> calls;
  auto& loads = LoadManager::Instance();
  loads.InitializeManager(&host);
  // The hooks append to one list, so the test checks their order as well as whether they ran. They
  // refer to locals, which is why the change has to finish inside this test.
  loads.SetHooks({.openLoadingScreen = [&]() -> ILoadingScreen* {
                    calls.push_back("open");
                    return &screen;
                  },
                  .muteTemporarily = [&] { calls.push_back("mute"); },
                  .undoTemporaryMute = [&] { calls.push_back("unmute"); },
                  .stopMusic = [&] { calls.push_back("stop music"); },
                  .playMusic = [&](const std::string& m) { calls.push_back("play " + m); },
                  .parkScreens = [&] { calls.push_back("park"); },
                  .restoreScreens = [&] { calls.push_back("restore"); }});
  // The starting scene matters: leaving the lobby is what makes the change park the screens.
  engine::SceneManager::LoadScene(2);  // in the lobby

  auto operation = std::make_shared<FiveStepOperation>();
  ASSERT_TRUE(loads.StartLoadLevel(3, operation));
  EXPECT_FALSE(loads.StartLoadLevel(2));  // one change at a time
  // The limit of 200 frames makes a change that never ends fail at the next assertion instead of
  // hanging the test run.
  for (int frame = 0; frame < 200 && loads.IsLoading(); ++frame) ASSERT_TRUE(app.Step());
  ASSERT_FALSE(loads.IsLoading());

  EXPECT_EQ(engine::SceneManager::ActiveScene().Name(), "dungeon");
  EXPECT_EQ(operation->steps, 5);
  EXPECT_TRUE(screen.closed);
  // No restore and no music start appear, because those belong to an arrival in the lobby. The
  // effects are unmuted last, once the change is over.
  EXPECT_EQ(calls, (std::vector<std::string>{"open", "mute", "stop music", "park", "unmute"}));
  // The scene part rises to 30 and never past it; then the operation's own steps.
  const auto& shown = screen.shown;
  // Each value must be strictly greater than the one before, so the bar neither falls back nor
  // reports the same value twice.
  for (size_t i = 1; i < shown.size(); ++i) EXPECT_GT(shown[i], shown[i - 1]) << i;
  auto near = [](float a, float b) { return std::abs(a - b) < 1e-3f; };
  auto at30 = std::find_if(shown.begin(), shown.end(), [&](float v) { return near(v, 30.0f); });
  ASSERT_NE(at30, shown.end());
  EXPECT_TRUE(std::all_of(shown.begin(), at30, [](float v) { return v < 29.99f; }));
  // The scene part takes the first 30 points and the operation's fraction is spread over the other
  // 70. Its first step gives 30 + 0.2 * 70 = 44, the second 58, and the fifth 100.
  std::vector<float> tail(at30 + 1, shown.end());
  ASSERT_EQ(tail.size(), 5u);
  const float expected[] = {44, 58, 72, 86, 100};
  for (size_t i = 0; i < 5; ++i) EXPECT_NEAR(tail[i], expected[i], 1e-3) << i;
  EXPECT_FLOAT_EQ(loads.DisplayProgress(), 100.0f);
}

TEST_F(SceneLoadingTest, ReturningToTheLobbyRestoresScreensAndMusicEvenWhenPaused) {
  engine::App app;
  engine::GameObject* root = engine::GameObject::Create("GameBase");
  engine::GameObject::DontDestroyOnLoad(root);
  auto& loads = LoadManager::Instance();
  loads.InitializeManager(&root->AddComponent<Host>());
  std::vector<std::string> calls;
  // Only three hooks are set. The others stay empty, so the change must also work without a
  // loading screen and without the mute callbacks.
  LoadManager::Hooks hooks;
  hooks.playMusic = [&](const std::string& m) { calls.push_back("play " + m); };
  hooks.parkScreens = [&] { calls.push_back("park"); };
  hooks.restoreScreens = [&] { calls.push_back("restore"); };
  loads.SetHooks(std::move(hooks));
  engine::SceneManager::LoadScene(3);
  // Left from a paused battle: the waits run in real time, so the change still ends.
  engine::Time::SetTimeScale(0.0f);
  ASSERT_TRUE(loads.StartLoadLevel(LoadManager::LOBBY_SCENE_ID));
  for (int frame = 0; frame < 200 && loads.IsLoading(); ++frame) ASSERT_TRUE(app.Step());
  // The time scale is global, so it goes back to normal before the checks and before other tests
  // run.
  engine::Time::SetTimeScale(1.0f);
  EXPECT_FALSE(loads.IsLoading());
  EXPECT_EQ(engine::SceneManager::ActiveScene().Name(), "Lobby");
  // Nothing is parked, since the change starts in a battle and not in the lobby. The screens come
  // back before the lobby music starts.
  EXPECT_EQ(calls, (std::vector<std::string>{"restore", "play BGM/迅雷宝刀乱舞"}));
  // Without an operation there is no second part, so the progress ends at 30 and not at 100.
  EXPECT_FLOAT_EQ(loads.DisplayProgress(), 30.0f);
}

// A target that exists but cannot be built (scene 4) ends the change in the lobby, screens and
// music back, and the extra work is never run; an index with no scene is refused up front.
TEST_F(SceneLoadingTest, AFailedTargetEndsInTheLobby) {
  // Starting from the lobby, the screens are parked before the target fails and must be restored;
  // starting from the battle there is no park call. Both rows end with the same return to the
  // lobby.
  struct Case {
    int from;
    std::vector<std::string> calls;
  };
  const std::vector<Case> cases = {
      {2, {"park", "restore", "play BGM/迅雷宝刀乱舞"}},
      {3, {"restore", "play BGM/迅雷宝刀乱舞"}},
  };
  for (const auto& c : cases) {
    engine::App app;
    engine::GameObject* root = engine::GameObject::Create("GameBase");
    engine::GameObject::DontDestroyOnLoad(root);
    auto& loads = LoadManager::Instance();
    loads.InitializeManager(&root->AddComponent<Host>());
    std::vector<std::string> calls;
    LoadManager::Hooks hooks;
    hooks.playMusic = [&](const std::string& m) { calls.push_back("play " + m); };
    hooks.parkScreens = [&] { calls.push_back("park"); };
    hooks.restoreScreens = [&] { calls.push_back("restore"); };
    loads.SetHooks(std::move(hooks));
    engine::SceneManager::LoadScene(c.from);
    auto operation = std::make_shared<FiveStepOperation>();
    engine::LogCapture capture;
    ASSERT_TRUE(loads.StartLoadLevel(4, operation));
    for (int frame = 0; frame < 200 && loads.IsLoading(); ++frame) ASSERT_TRUE(app.Step());
    EXPECT_FALSE(loads.IsLoading()) << c.from;
    EXPECT_EQ(engine::SceneManager::ActiveScene().Name(), "Lobby") << c.from;
    EXPECT_TRUE(capture.Contains("scene 4 could not be loaded; back to the lobby")) << c.from;
    EXPECT_EQ(calls, c.calls) << c.from;
    // The operation belongs to the scene that failed, so not one step of it may run after the
    // fallback to the lobby.
    EXPECT_EQ(operation->steps, 0) << c.from;

    // Index 9 is outside the list of five, so the call returns false at once, starts no loading
    // and leaves the active scene alone. Index 4 above is in the list and fails only later.
    EXPECT_FALSE(loads.StartLoadLevel(9));
    EXPECT_TRUE(capture.Contains("scene change to 9 refused: there is no scene 9 (of 5)"));
    EXPECT_FALSE(loads.IsLoading());
    EXPECT_EQ(engine::SceneManager::ActiveScene().Name(), "Lobby");

    // The fixture's destructor runs only after both rows, so each row cleans up here. The scene
    // source is set again because the next row needs it after the reset.
    LoadManager::ResetInstance();
    engine::RoutineScheduler::Reset();
    engine::SceneManager::Reset();
    engine::Lifecycle::Reset();
    engine::SceneManager::SetSceneSource(&source);
  }
}

// With no source set, initialisation provides one that reads the bundles, and a null host is
// accepted. Resetting the LoadManager takes that source away again, so no pointer to it remains in
// SceneManager.
TEST_F(SceneLoadingTest, InitialisationInstallsABundleSceneSourceWhenThereIsNone) {
  engine::SceneManager::SetSceneSource(nullptr);
  LoadManager::Instance().InitializeManager(nullptr);
  ASSERT_NE(engine::SceneManager::SceneSource(), nullptr);
  EXPECT_EQ(engine::SceneManager::SceneSource()->SceneName(2), "Lobby");
  LoadManager::ResetInstance();
  EXPECT_EQ(engine::SceneManager::SceneSource(), nullptr);
}

// Each message must begin with the asset and the JSON path of the bad entry, counted from 0, so
// /scenes/1/name is the second scene. Only the beginning is compared, which leaves the rest of the
// wording free.
TEST(SceneSourceList, BadListsNameTheAssetAndEntry) {
  struct Case {
    const char* json;
    const char* message;
  };
  const Case cases[] = {
      {R"({"scenes": {}})", "Scenes/SceneList: /scenes: expected an array"},
      {R"({"scenes": [{"name": "A"}]})", "Scenes/SceneList: /scenes/0/asset: expected"},
      {R"({"scenes": [{"name": "A", "asset": "x"}, {"name": "A", "asset": "y"}]})",
       "Scenes/SceneList: /scenes/1/name: scene A listed twice"},
  };
  for (const auto& c : cases) {
    SceneSource source;
    try {
      source.Load(nlohmann::ordered_json::parse(c.json), "Scenes/SceneList");
      // Reached only when a bad list is accepted without an exception.
      ADD_FAILURE() << c.json;
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
    }
  }
}

// The repository's own scenes: every battle map has the anchors and nodes the battle needs.
TEST(RepositoryScenes, BattleScenesHoldAnchorsAndNodes) {
  AssetTestTree tree("repo_scenes");
  engine::RegisterToolkitComponents();  // the scenes' cameras
  std::filesystem::copy(std::filesystem::path(VORNEL_SOURCE_DIR) / "assets" / "Scenes",
                        tree.Src() / "Scenes", std::filesystem::copy_options::recursive);
  tree.BuildAndLoad();
  SceneSource source;
  source.Load();
  // Battle scenes start at index 3, so at least four scenes are needed for the loop below to check
  // anything.
  ASSERT_GE(source.SceneCount(), 4);
  EXPECT_EQ(source.SceneName(1), "Loading");
  engine::SceneManager::SetSceneSource(&source);
  for (int i = 3; i < source.SceneCount(); ++i) {
    ASSERT_TRUE(engine::SceneManager::LoadScene(i));
    // An anchor may sit at any depth under any root, so all roots are searched and one hit is
    // enough. The nodes below are found by tag instead, wherever they are and whatever their name.
    for (const char* anchor : {"player_point", "enemyPoint"}) {
      bool found = false;
      for (size_t r = 0; r < engine::SceneManager::ActiveScene().RootCount(); ++r) {
        found |= engine::SceneManager::ActiveScene().Root(r)->FindDeep(anchor) != nullptr;
      }
      EXPECT_TRUE(found) << source.SceneName(i) << " lacks " << anchor;
    }
    for (const char* tag : {"Node_Map", "Node_Player", "Node_Enemy", "Node_Cam"}) {
      EXPECT_NE(engine::GameObject::FindWithTag(tag), nullptr) << source.SceneName(i) << " " << tag;
    }
  }
  // Clears the scenes and the source pointer's user while the local source still exists.
  engine::SceneManager::Reset();
  engine::Lifecycle::Reset();
}

}  // namespace
}  // namespace vornel
