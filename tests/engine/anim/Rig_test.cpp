/*
 * Checks how a rig poses the bones of a model from the animator's current state. The state name,
 * extended by variant parameters where a clip for them exists, picks a clip from the pose library.
 * The clip is sampled at the animator's pose time, blended by its blend weight, and written to the
 * transforms of the objects named like the bones. LastPose gives the result per bone, including
 * bones the model lacks. Frames last 0.1 s, as in the animator tests.
 */
#include "engine/anim/Rig.h"

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/scene/SceneFixture.h"
#include "engine/scene/Transform.h"

namespace {

using engine::Animator;
using engine::AnimatorController;
using engine::GameObject;
using engine::PoseError;
using engine::PoseLibrary;
using engine::Rig;
using Json = nlohmann::ordered_json;

const char* kController = R"({
  "parameters": [
    {"name": "Attack", "type": "trigger"},
    {"name": "Weapon", "type": "float"}
  ],
  "states": [
    {"name": "Idle", "length": 1.0, "loop": true},
    {"name": "Windup", "length": 10.0},
    {"name": "Limp", "length": 1.0}
  ],
  "transitions": [
    {"from": "Idle", "to": "Windup", "duration": 0.2, "conditions": [{"parameter": "Attack"}]},
    {"from": "Windup", "to": "Limp", "conditions": [{"parameter": "Attack"}]}
  ]
})";

// One arm hanging from a shoulder; a second bone the model does not have.
const char* kPoses = R"({
  "variantKeys": ["Weapon"],
  "bones": [{"name": "Arm"}, {"name": "Tail", "angle": 10}],
  "clips": [
    {"name": "Idle", "keys": [{"t": 0, "pose": {"Arm": 0}},
                              {"t": 1, "ease": "linear", "pose": {"Arm": {"angle": 20, "offset": [0.5, 0]}}}]},
    {"name": "Windup", "keys": [{"pose": {"Arm": 90}}]},
    {"name": "Windup:2", "keys": [{"pose": {"Arm": {"angle": 180, "scale": 2}}}]}
  ]
})";

// Builds a body with an arm whose shoulder is at y 1 and a hand 1 below the shoulder, so at rest
// the hand is at the origin. Turning the arm moves the hand on a circle of radius 1 around the
// shoulder.
class RigTest : public engine::testing::SceneTest {
 protected:
  GameObject* body = GameObject::Create("body");
  GameObject* arm = GameObject::Create("Arm");
  GameObject* hand = GameObject::Create("Hand");
  Animator* animator = nullptr;
  Rig* rig = nullptr;

  void SetUp() override {
    arm->SetParent(body);
    hand->SetParent(arm);
    arm->GetTransform().SetLocalPosition({0.f, 1.f, 0.f});
    hand->GetTransform().SetLocalPosition({0.f, -1.f, 0.f});
    animator = &body->AddComponent<Animator>();
    animator->SetController(AnimatorController::Parse(Json::parse(kController), "Anim/T.json"));
    rig = &body->AddComponent<Rig>();
    rig->SetLibrary(PoseLibrary::Parse(Json::parse(kPoses), "Anim/Poses/T.json"));
  }
  // Poses follow the order of the library's bone list, where Arm is 0 and Tail is 1.
  float ArmAngle() const { return rig->LastPose()[0].angle; }
  engine::Vec3 HandAt() const { return hand->GetTransform().Position(); }
};

// The tolerance absorbs the rounding of the rotation, which exact comparison would not.
void ExpectNear(engine::Vec3 a, engine::Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST_F(RigTest, PosesBonesFromTheStateClipAtItsPoseTime) {
  ASSERT_TRUE(app.Step());  // 0.1 s into a 1 s loop: linear from 0 to 20 degrees
  EXPECT_EQ(rig->CurrentClip(), "Idle");
  EXPECT_NEAR(ArmAngle(), 2.f, 1e-4f);
  // An offset is a [y, z] pair added to the rest position. At a tenth of the clip, 0.5 becomes
  // 0.05, and the shoulder's rest height is 1.
  EXPECT_NEAR(arm->GetTransform().LocalPosition().y, 1.05f, 1e-4f) << "rest + offset";
  ASSERT_TRUE(app.Step());
  EXPECT_NEAR(ArmAngle(), 4.f, 1e-4f);
}

TEST_F(RigTest, AnglesTurnCounterClockwiseSoNinetyDegreesPointsForward) {
  animator->SetTrigger("Attack");
  // The first frame enters the wind-up at weight 0 and the next two complete the 0.2 s blend, so
  // by the fourth the pose is the clip's own.
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(app.Step());
  EXPECT_NEAR(ArmAngle(), 90.f, 1e-4f);
  // The hand's local (0, -1, 0) turned by 90 degrees is (0, 0, 1); the shoulder's (0, 1, 0) is
  // added to it.
  ExpectNear(HandAt(), {0.f, 1.f, 1.f});  // the hanging hand swung forward (+z)
}

TEST_F(RigTest, ABlendingTransitionMovesFromTheShownPoseToTheNewOne) {
  ASSERT_TRUE(app.Step());
  // The blend starts from the pose on show when the transition begins. The idle sway does not run
  // on beneath it, so this value stays the start point for the whole blend.
  const float shown = ArmAngle();  // 2 degrees of the idle sway
  animator->SetTrigger("Attack");
  ASSERT_TRUE(app.Step());  // entered the wind-up: weight 0
  EXPECT_NEAR(ArmAngle(), shown, 1e-4f);
  ASSERT_TRUE(app.Step());  // halfway through the 0.2 s blend
  // With 2 degrees shown, halfway is 2 + 88 * 0.5 = 46.
  EXPECT_NEAR(ArmAngle(), shown + (90.f - shown) * 0.5f, 1e-4f);
  ASSERT_TRUE(app.Step());
  EXPECT_NEAR(ArmAngle(), 90.f, 1e-4f);
  // The same trigger now leads from Windup to Limp. That transition has no duration, so the rest
  // pose shows in full in the very next frame.
  animator->SetTrigger("Attack");  // into a state without a clip, cut
  ASSERT_TRUE(app.Step());
  EXPECT_EQ(rig->CurrentClip(), "");
  EXPECT_NEAR(ArmAngle(), 0.f, 1e-4f) << "rest pose";
  EXPECT_NEAR(rig->LastPose()[1].angle, 10.f, 1e-4f) << "rest of the bone the model lacks";
}

TEST_F(RigTest, VariantKeysPickTheMostSpecificClip) {
  struct Case {
    float weapon;
    const char* clip;
    float angle;
    float scale;
  };
  // A clip for a variant is named after the state, a colon and the parameter's value. Weapon 2
  // finds "Windup:2"; 0 and 3 have no clip of their own and take the plain "Windup".
  for (const Case c : {Case{0.f, "Windup", 90.f, 1.f}, Case{2.f, "Windup:2", 180.f, 2.f},
                       Case{3.f, "Windup", 90.f, 1.f}}) {
    // This returns the animator to Idle. Otherwise the second round's Attack would lead from
    // Windup on to Limp.
    animator->SetController(AnimatorController::Parse(Json::parse(kController), "Anim/T.json"));
    animator->SetFloat("Weapon", c.weapon);
    animator->SetTrigger("Attack");
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(app.Step());
    EXPECT_EQ(rig->CurrentClip(), c.clip) << "weapon " << c.weapon;
    EXPECT_NEAR(ArmAngle(), c.angle, 1e-4f);
    // The third case expects 1 after the second left 2, so a clip that gives no scale must bring
    // the bone back to its rest scale.
    EXPECT_NEAR(arm->GetTransform().LocalScale().x, c.scale, 1e-4f);
  }
}

TEST(PoseLibrary, BrokenLibrariesNameTheirFault) {
  struct Case {
    const char* json;
    const char* message;
  };
  // The message names the place down to the clip, key and bone. Key times must not go backwards,
  // as 0.2 after 0.5 does.
  const Case cases[] = {
      {R"({"clips": []})", "P.json: bones: expected a non-empty array"},
      {R"({"bones": [{"name": "A"}, {"name": "A"}], "clips": []})",
       "P.json: bones[1]: duplicate bone \"A\""},
      {R"({"bones": [{"name": "A"}], "clips": [{"name": "I", "keys": [{"pose": {"B": 1}}]}]})",
       "P.json: clips[0].keys[0].pose.B: no such bone"},
      {R"({"bones": [{"name": "A"}], "clips": [{"name": "I", "keys": [{"t": 0.5}, {"t": 0.2}]}]})",
       "P.json: clips[0].keys[1].t: keys must come in time order"},
      {R"({"bones": [{"name": "A"}],
           "clips": [{"name": "I", "keys": [{"pose": {"A": {"offset": [1]}}}]}]})",
       "P.json: clips[0].keys[0].pose.A.offset: expected [y, z], got [1]"},
      {R"({"bones": [{"name": "A"}], "clips": [{"name": "I", "keys": [{"ease": "bounce"}]}]})",
       "P.json: clips[0].keys[0].ease: unknown ease \"bounce\" (linear, in, out, inOut, step)"},
  };
  for (const Case& c : cases) {
    try {
      PoseLibrary::Parse(Json::parse(c.json), "P.json");
      // Reports a library that parses without an error; the check in the catch block would not run
      // for it.
      ADD_FAILURE() << "accepted: " << c.json;
    } catch (const PoseError& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

TEST(PoseLibrary, KeysInheritWhatTheyLeaveOutAndEaseBetween) {
  // A key's ease shapes the stretch that leads up to it. A bone missing from a key keeps its value
  // from the key before, and one missing from the first key starts at its rest angle, here 5 for
  // B.
  auto lib = PoseLibrary::Parse(Json::parse(R"({
    "bones": [{"name": "A"}, {"name": "B", "angle": 5}],
    "clips": [{"name": "C", "keys": [{"t": 0, "pose": {"A": 10}},
                                     {"t": 0.5, "ease": "out", "pose": {"B": 25}},
                                     {"t": 1, "ease": "step", "pose": {"A": 50}}]}]
  })"),
                                "P.json");
  std::vector<PoseLibrary::BonePose> pose;
  lib->Sample(0, 0.25f, pose);
  EXPECT_NEAR(pose[0].angle, 10.f, 1e-4f) << "A held from the first key";
  // The time 0.25 is halfway to the key at 0.5, and easing out gives 1 - 0.5 * 0.5 = 0.75, so B is
  // at 5 + 15 = 20.
  EXPECT_NEAR(pose[1].angle, 5.f + 20.f * 0.75f, 1e-4f) << "ease out at half the segment";
  lib->Sample(0, 0.9f, pose);
  EXPECT_NEAR(pose[0].angle, 10.f, 1e-4f) << "a step waits for its key";
  lib->Sample(0, 1.f, pose);
  EXPECT_NEAR(pose[0].angle, 50.f, 1e-4f);
  // The last key does not mention B, which holds the 25 of the middle one.
  EXPECT_NEAR(pose[1].angle, 25.f, 1e-4f);
}

}  // namespace
