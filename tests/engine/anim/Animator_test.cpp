/*
 * Checks the animation state machine: controllers parsed from JSON, parameters that drive
 * transitions, and the timing of states and blends. A test sets parameters on an Animator and
 * steps the app; the change of state happens within a step, not in the setter. Frames last 0.1 s,
 * and the expected times and frame counts follow from that. The last tests cover the messages for
 * broken controllers and loading a controller through the asset provider, which is global and has
 * to be put back.
 */
#include "engine/anim/Animator.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/Log.h"
#include "engine/assets/IAssetProvider.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneFixture.h"

namespace {

using engine::Animator;
using engine::AnimatorController;
using engine::ControllerError;
using engine::GameObject;
using Json = nlohmann::ordered_json;

// A counter that pops in, idles, and disappears when chased away; "Dead" from anywhere.
const char* kCounter = R"({
  "parameters": [
    {"name": "Active", "type": "trigger"},
    {"name": "Visible", "type": "bool", "default": true},
    {"name": "Count", "type": "int"},
    {"name": "AttackSpeed", "type": "float", "default": 1},
    {"name": "OnDead", "type": "bool"}
  ],
  "defaultState": "Idle",
  "states": [
    {"name": "Idle", "length": 1.0, "loop": true},
    {"name": "ChaseNumPop", "length": 0.4, "speedParameter": "AttackSpeed"},
    {"name": "ChaseNumDispear", "length": 0.5},
    {"name": "Dead", "length": 1.0}
  ],
  "transitions": [
    {"from": "Any", "to": "Dead", "conditions": [{"parameter": "OnDead", "mode": "true"}]},
    {"from": "Idle", "to": "ChaseNumPop", "conditions": [{"parameter": "Active"}]},
    {"from": "ChaseNumPop", "to": "Idle", "exitTime": 1.0,
     "conditions": [{"parameter": "Count", "mode": "less", "threshold": 1000}]},
    {"from": "ChaseNumPop", "to": "ChaseNumDispear",
     "conditions": [{"parameter": "Visible", "mode": "false"}]}
  ]
})";

// Gives each test an animator with the counter controller, resting in Idle. The reference is bound
// while the fixture is being built, after its SceneTest base, and SetUp then supplies the
// controller.
class AnimatorTest : public engine::testing::SceneTest {
 protected:
  Animator& animator = GameObject::Create("counter")->AddComponent<Animator>();
  void SetUp() override {
    animator.SetController(AnimatorController::Parse(Json::parse(kCounter), "Anim/Counter.json"));
  }
};

TEST_F(AnimatorTest, TriggersAndExitTimesMoveBetweenStates) {
  EXPECT_TRUE(animator.IsInState("Idle"));
  animator.SetTrigger("Active");
  ASSERT_TRUE(app.Step());
  EXPECT_TRUE(animator.IsInState("ChaseNumPop"));
  // The frame that enters a state adds no time to it. Two more frames make 0.2 s, and the fourth
  // after entry reaches 0.4 s, the exit time of 1.0 passes.
  EXPECT_EQ(animator.NormalizedTime(), 0.0f);
  ASSERT_TRUE(app.Step());
  ASSERT_TRUE(app.Step());
  EXPECT_NEAR(animator.NormalizedTime(), 0.5f, 1e-5f) << "0.2 s of a 0.4 s state";
  ASSERT_TRUE(app.Step());
  ASSERT_TRUE(app.Step());
  EXPECT_TRUE(animator.IsInState("Idle")) << "left at its exit time";
  // Idle would lead to the pop again here if the trigger were still set.
  ASSERT_TRUE(app.Step());
  EXPECT_TRUE(animator.IsInState("Idle")) << "the trigger was used up";
}

TEST_F(AnimatorTest, ConditionsOnEveryParameterKind) {
  struct Case {
    const char* what;
    // Runs once the pop has been entered, so it affects the way out of that state and not the way
    // in.
    std::function<void(Animator&)> set;
    const char* after;  // state after popping in and four frames (0.4 s)
  };
  // The comparison "less" is strict, so a count of 1000 keeps the pop even past its end. The
  // transition on Visible has no exit time and need not wait for the end. At half speed, 0.4 s
  // advance the state by 0.2 s, which is half of its length.
  const Case cases[] = {
      {"count below 1000 returns to idle", [](Animator&) {}, "Idle"},
      {"count of 1000 holds the pop", [](Animator& a) { a.SetInteger("Count", 1000); },
       "ChaseNumPop"},
      {"hidden leaves at once", [](Animator& a) { a.SetBool("Visible", false); },
       "ChaseNumDispear"},
      {"half speed has not reached the exit", [](Animator& a) { a.SetFloat("AttackSpeed", 0.5f); },
       "ChaseNumPop"},
  };
  for (const Case& c : cases) {
    // A newly set controller starts in its default state with default parameters. Without this,
    // Visible would still be false from the third case and the fourth would end in
    // ChaseNumDispear.
    animator.SetController(AnimatorController::Parse(Json::parse(kCounter), "Anim/Counter.json"));
    animator.SetTrigger("Active");
    ASSERT_TRUE(app.Step());
    c.set(animator);
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(app.Step());
    EXPECT_EQ(animator.CurrentStateName(), c.after) << c.what;
  }
}

TEST_F(AnimatorTest, AnyStateTransitionsWinAndDoNotRestartThemselves) {
  std::vector<std::string> entered;
  // The name arrives as a view and is stored as a string, so the list does not depend on how long
  // the view stays valid.
  animator.AddStateEnterListener([&](Animator&, std::string_view s) { entered.emplace_back(s); });
  animator.SetBool("OnDead", true);
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(app.Step());
  // OnDead stays true for all three frames, so the transition from Any is met again while Dead is
  // running. It must not enter Dead a second time.
  EXPECT_EQ(entered, (std::vector<std::string>{"Dead"}));
  // Entered in the first frame, then two frames of 0.1 s in a state 1 s long: 0.2. A restart would
  // have set this back to 0.
  EXPECT_NEAR(animator.NormalizedTime(), 0.2f, 1e-5f);
  EXPECT_EQ(animator.PoseTime(), animator.NormalizedTime());
}

TEST_F(AnimatorTest, UnknownOrMistypedParametersAreReportedAndIgnored) {
  engine::LogCapture capture;
  animator.SetTrigger("Hit");
  animator.SetFloat("Count", 3.0f);
  EXPECT_TRUE(
      capture.Contains("animator of \"counter\" (Anim/Counter.json): no parameter \"Hit\""));
  EXPECT_TRUE(
      capture.Contains("animator of \"counter\" (Anim/Counter.json): parameter \"Count\" is of "
                       "type int, not float"));
  // A float is not converted for an int parameter: Count keeps its default of 0 instead of
  // becoming 3.
  EXPECT_EQ(animator.GetInteger("Count"), 0);
}

// A wind-up whose length the battle sets, a blended strike after it, a cut back to idle.
const char* kSwing = R"({
  "parameters": [
    {"name": "Attack", "type": "trigger"},
    {"name": "PrepareTime", "type": "float"}
  ],
  "states": [
    {"name": "Idle", "length": 1.0, "loop": true},
    {"name": "Windup", "length": 0.5, "lengthParameter": "PrepareTime"},
    {"name": "Strike", "length": 0.4}
  ],
  "transitions": [
    {"from": "Idle", "to": "Windup", "duration": 0.2, "conditions": [{"parameter": "Attack"}]},
    {"from": "Windup", "to": "Strike", "exitTime": 1.0},
    {"from": "Strike", "to": "Idle", "exitTime": 1.0}
  ]
})";

TEST_F(AnimatorTest, TransitionsWithADurationBlendAndOthersCut) {
  animator.SetController(AnimatorController::Parse(Json::parse(kSwing), "Anim/Swing.json"));
  EXPECT_EQ(animator.BlendWeight(), 1.0f) << "the default state shows at once";
  // Compared as a difference, so the test does not depend on whether entering the default state
  // was counted.
  const std::uint32_t entries = animator.EnterCount();
  animator.SetTrigger("Attack");
  ASSERT_TRUE(app.Step());
  ASSERT_TRUE(animator.IsInState("Windup"));
  EXPECT_EQ(animator.EnterCount(), entries + 1);
  EXPECT_EQ(animator.BlendWeight(), 0.0f) << "the blend starts from the old pose";
  ASSERT_TRUE(app.Step());
  EXPECT_NEAR(animator.BlendWeight(), 0.5f, 1e-5f) << "0.1 s of a 0.2 s blend";
  ASSERT_TRUE(app.Step());
  EXPECT_EQ(animator.BlendWeight(), 1.0f);
  // PrepareTime is still 0, so the wind-up keeps its own 0.5 s. Two frames have passed since it
  // was entered, and these three complete it.
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(app.Step());
  ASSERT_TRUE(animator.IsInState("Strike")) << "0.5 s wind-up over";
  EXPECT_EQ(animator.BlendWeight(), 1.0f) << "a transition without a duration cuts";
}

TEST_F(AnimatorTest, ALengthParameterSetsHowLongAPassLasts) {
  struct Case {
    float prepare;  // seconds the battle sets; 0 keeps the state's own length
    int frames;     // 0.1 s frames until the strike
  };
  // The strike starts in the first frame that reaches the length: 0.25 s is passed at 0.3 s, the
  // third frame, and 0.85 s at 0.9 s, the ninth. With 0 the state's own 0.5 s takes five.
  for (const Case c : {Case{0.0f, 5}, Case{0.25f, 3}, Case{0.85f, 9}}) {
    animator.SetController(AnimatorController::Parse(Json::parse(kSwing), "Anim/Swing.json"));
    animator.SetFloat("PrepareTime", c.prepare);
    animator.SetTrigger("Attack");
    ASSERT_TRUE(app.Step());
    EXPECT_NEAR(animator.CurrentLength(), c.prepare > 0.0f ? c.prepare : 0.5f, 1e-6f);
    int frames = 0;
    // The limit of 20 frames ends the loop if the state is never left, so the count below fails
    // instead of the test hanging.
    while (animator.IsInState("Windup") && frames < 20) {
      ASSERT_TRUE(app.Step());
      ++frames;
    }
    EXPECT_EQ(frames, c.frames) << "prepare " << c.prepare;
  }
}

TEST(AnimatorController, BrokenControllersNameTheirFault) {
  struct Case {
    const char* json;
    const char* message;
  };
  // A message gives the asset name, then the path to the member with its array index, then the
  // reason. A state's length may be left out: the rows about transitions give just a state name
  // and still fail at the transition.
  const Case cases[] = {
      {R"({"states": []})", "A.json: states: expected a non-empty array"},
      {R"({"states": [{"name": "A", "length": 0}]})", "A.json: states[0].length: must be above 0"},
      {R"({"states": [{"name": "A"}], "defaultState": "B"})",
       "A.json: defaultState: no state \"B\""},
      {R"({"parameters": [{"name": "p", "type": "vector"}], "states": [{"name": "A"}]})",
       "A.json: parameters[0].type: unknown type \"vector\" (trigger, bool, float, int)"},
      {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "C", "exitTime": 1}]})",
       "A.json: transitions[0].to: no state \"C\""},
      {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A"}]})",
       "A.json: transitions[0]: needs an exitTime or at least one condition"},
      {R"({"parameters": [{"name": "b", "type": "bool"}], "states": [{"name": "A"}],
           "transitions": [{"from": "A", "to": "A",
                            "conditions": [{"parameter": "b", "mode": "greater"}]}]})",
       "A.json: transitions[0].conditions[0].mode: a bool takes true or false"},
      {R"({"states": [{"name": "A", "lengthParameter": "p"}]})",
       "A.json: states[0].lengthParameter: no float parameter \"p\""},
      {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A", "exitTime": 1,
                                                       "duration": -1}]})",
       "A.json: transitions[0].duration: must be 0 or more seconds"},
  };
  for (const Case& c : cases) {
    try {
      AnimatorController::Parse(Json::parse(c.json), "A.json");
      // The message check sits in the catch block, so a controller that parses without an error
      // has to be reported here or the case would pass unnoticed.
      ADD_FAILURE() << "accepted: " << c.json;
    } catch (const ControllerError& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

// Serves assets from memory, keyed by path. A path that is not in the map gives an empty optional,
// which the controller loader reports as "no such asset".
class MapAssets : public engine::IAssetProvider {
 public:
  // The transparent comparison lets find take a string_view without building a string first.
  std::map<std::string, std::string, std::less<>> files;
  std::optional<std::vector<std::uint8_t>> ReadBytes(std::string_view path) override {
    auto it = files.find(path);
    if (it == files.end()) return std::nullopt;
    return std::vector<std::uint8_t>(it->second.begin(), it->second.end());
  }
};

// Adds nothing to the base context; the one field read here is a plain path.
class NoWhere : public engine::FieldContext {};

TEST_F(AnimatorTest, PrefabsNameTheControllerAsset) {
  MapAssets assets;
  assets.files["Anim/Counter.json"] = kCounter;
  // The provider is a local object registered by pointer, so it has to be unregistered before the
  // test returns.
  engine::SetAssetProvider(&assets);
  // Parsed controllers are cached. Clearing the cache first makes the load go through this map,
  // and clearing it at the end keeps these controllers from later tests.
  AnimatorController::ClearCache();
  GameObject* o = GameObject::Create("o");
  auto& made = o->Attach(engine::ComponentRegistry::Create("Animator"));
  made.Deserialize(Json::parse(R"({"controller": "Anim/Counter.json"})"), NoWhere());
  auto* a = o->GetComponent<Animator>();
  ASSERT_NE(a, nullptr);
  EXPECT_TRUE(a->IsInState("Idle"));
  try {
    made.Deserialize(Json::parse(R"({"controller": "Anim/Missing.json"})"), NoWhere());
    ADD_FAILURE() << "a missing controller must be refused";
  } catch (const engine::FieldError& e) {
    EXPECT_EQ(e.Field(), "controller");
    // The error names the asset as well as the field, so whoever edits a prefab can see which path
    // is wrong.
    EXPECT_NE(std::string(e.what()).find("Anim/Missing.json: no such asset"), std::string::npos);
  }
  engine::SetAssetProvider(nullptr);
  AnimatorController::ClearCache();
}

}  // namespace
