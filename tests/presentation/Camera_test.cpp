/*
 * Drives the camera rig, the root placement, the fake light, a fixed-pose follower and a rotator
 * through real engine frames, then reads back transforms, camera size and shader globals. The
 * fixture adds a rig and a player object to the presentation world but gives the rig no target, so
 * a test decides when following starts. Tests set the inputs, step frames and compare. Where the
 * goal itself is to be read, LerpSpeed is raised so far that one frame reaches it.
 */
#include <gtest/gtest.h>

#include "PresentationWorld.h"
#include "app/PlayerManager.h"
#include "core/MsgDefine.h"
#include "engine/render/Camera.h"
#include "engine/render/ShaderGlobals.h"
#include "presentation/CamController.h"
#include "presentation/CamCtr.h"
#include "presentation/CameraRoot.h"
#include "presentation/FakeLight.h"
#include "presentation/Rotate.h"

namespace vornel {
namespace {

class CameraTest : public test::PresentationWorld {
 protected:
  CameraTest() {
    rig = &engine::GameObject::Create("CamRig")->AddComponent<CamController>();
    // With this offset a target moving along z changes only the rig's z; x and y settle at -10 and
    // 1.5.
    rig->PosFix = {-10.f, 1.5f, 0.f};
    target = engine::GameObject::Create("Player");
  }
  // ShakeCam lives in this singleton and the base fixture does not reset it, so a changed option
  // would leak into the next test.
  ~CameraTest() override { PlayerManager::ResetInstance(); }
  CamController* rig = nullptr;
  engine::GameObject* target = nullptr;
};

TEST_F(CameraTest, BeforeATargetTheRigStaysWhereItWasPutThenItFollowsSmoothly) {
  rig->InitPos({0.f, 0.f, 2.f});
  target->GetTransform().SetPosition({0.f, 0.f, 6.f});
  // The player already stands at z 6, yet without SetTarget ten frames must leave the rig at z 2.
  Frames(10);
  EXPECT_FLOAT_EQ(rig->GetTransform().Position().z, 2.f);
  EXPECT_FLOAT_EQ(rig->GetTransform().Position().x, -10.f);
  rig->SetTarget(target);
  Frames(1);
  // One frame must land strictly between the start and the goal, which rules out a jump; 120
  // frames are 4 s, enough to settle.
  const float z = rig->GetTransform().Position().z;
  EXPECT_GT(z, 2.f);
  EXPECT_LT(z, 6.f);
  Frames(120);
  EXPECT_NEAR(rig->GetTransform().Position().z, 6.f, 0.01f);
  EXPECT_NEAR(rig->GetTransform().Position().y, 1.5f, 0.01f);
}

TEST_F(CameraTest, ASecondTargetScalesTheOffsetWithinItsLimits) {
  engine::GameObject* vice = engine::GameObject::Create("Enemy");
  rig->ViceTarget = vice;
  // This is the distance at which the offset has scale 1. The scale is distance / relateVt held
  // within PosFixLimit: 5 / 4 gives 1.25, while 40 / 4 would be 10 and stops at 1.5.
  rig->relateVt = 4.f;
  rig->PosFixLimit = {0.5f, 1.5f};
  rig->LerpSpeed = 1000.f;  // jump, to read the goal
  rig->SetTarget(target);
  struct Case {
    float distance;
    float scale;
  };
  for (const Case c : {Case{2.f, 0.5f}, Case{4.f, 1.f}, Case{5.f, 1.25f}, Case{40.f, 1.5f}}) {
    vice->GetTransform().SetPosition({0.f, 0.f, c.distance});
    Frames(1);
    EXPECT_NEAR(rig->GetTransform().Position().x, -10.f * c.scale, 1e-3f) << c.distance;
  }
}

TEST_F(CameraTest, WithAViewMarginTheViewWidensToKeepTheSecondTargetOnTheScreen) {
  auto& camera = rig->GetGameObject().AddComponent<engine::Camera>();
  camera.orthographicSize = 6.5f;
  engine::GameObject* vice = engine::GameObject::Create("Enemy");
  rig->ViceTarget = vice;
  // Equal limits pin the offset scale at 1, so distance can change only the camera's size.
  rig->PosFixLimit = {1.f, 1.f};
  rig->LerpSpeed = 1000.f;  // jump, to read the goal
  rig->SetTarget(target);
  // A 1080 x 1920 screen: half a width is 0.5625 of half a height.
  struct Case {
    float margin;
    float enemyZ;
    float size;
  };
  // The half width needed is the distance plus the margin, whichever side the enemy is on: 2 + 3.2
  // = 5.2, or about 9.24 as a half height. The scene's 6.5 is the floor: 0.5 needs about 6.58 and
  // widens, 0.2 needs about 6.04 and does not.
  for (const Case c : {Case{3.2f, 0.f, 6.5f}, Case{3.2f, 2.f, 5.2f / 0.5625f},
                       Case{3.2f, -2.f, 5.2f / 0.5625f}, Case{3.2f, 0.5f, 3.7f / 0.5625f},
                       Case{3.2f, 0.2f, 6.5f}}) {
    rig->ViewMargin = c.margin;
    vice->GetTransform().SetPosition({0.f, 0.f, c.enemyZ});
    Frames(1);
    EXPECT_NEAR(camera.orthographicSize, c.size, 1e-3f) << c.enemyZ;
    EXPECT_NEAR(rig->GetTransform().Position().x, -10.f, 1e-3f) << "the offset stays";
  }
  // Slowly back in, at once out again.
  vice->GetTransform().SetPosition({0.f, 0.f, 2.f});
  // The view reaches about 9.24 here at the high speed. At speed 5 one frame of narrowing must
  // still leave it above 8, while the widening after it must arrive in a single frame.
  Frames(1);
  rig->LerpSpeed = 5.f;
  vice->GetTransform().SetPosition({0.f, 0.f, 0.f});
  Frames(1);
  EXPECT_GT(camera.orthographicSize, 8.f);
  vice->GetTransform().SetPosition({0.f, 0.f, 3.f});
  Frames(1);
  EXPECT_NEAR(camera.orthographicSize, 6.2f / 0.5625f, 1e-3f);
  // Without a margin the scene's size stays whatever the distance.
  rig->ViewMargin = 0.f;
  // Put back by hand, as the step before left the size at about 11.02.
  camera.orthographicSize = 6.5f;
  vice->GetTransform().SetPosition({0.f, 0.f, 9.f});
  Frames(1);
  EXPECT_FLOAT_EQ(camera.orthographicSize, 6.5f);
}

TEST_F(CameraTest, ShakeFollowsThePlayersOption) {
  rig->InitPos({0.f, 0.f, 0.f});
  PlayerManager::Instance().ShakeCam = false;
  MsgManager::Instance().SendMessage(MsgDefine::MSG_SHAKE_CAM);
  // Read before any frame is stepped, so the message has to reach the rig during SendMessage.
  EXPECT_FALSE(rig->Shaking());
  Frames(3);
  EXPECT_FLOAT_EQ(rig->GetTransform().Position().y, 1.5f);  // InitPos adds the offset
  PlayerManager::Instance().ShakeCam = true;
  MsgManager::Instance().SendMessage(MsgDefine::MSG_SHAKE_CAM);
  EXPECT_TRUE(rig->Shaking());
  Frames(3);
  EXPECT_NE(rig->GetTransform().Position().y, 1.5f);
  Frames(30);
  EXPECT_FALSE(rig->Shaking());
  EXPECT_FLOAT_EQ(rig->FollowPosition().y, 1.5f);  // the followed place never moved
}

TEST(CameraRootTest, ThreeByTwoCountsAsWide) {
  // 1500 / 1000 is exactly 1.5 and must fall on the wide side; 1024 / 768 is about 1.33 and stays
  // narrow.
  EXPECT_EQ(CameraRoot::PositionFor(1500.f, 1000.f), CameraRoot::WidePos);
  EXPECT_EQ(CameraRoot::PositionFor(1024.f, 768.f), CameraRoot::NarrowPos);
  EXPECT_EQ(CameraRoot::PositionFor(1080.f, 1920.f), CameraRoot::NarrowPos);
}

TEST_F(CameraTest, TheRootIsPlacedWhenActivatedAndTheLightPublishesItsValues) {
  engine::GameObject* root = engine::GameObject::Create("CameraRoot");
  root->AddComponent<CameraRoot>();
  EXPECT_EQ(root->GetTransform().Position(), CameraRoot::NarrowPos);  // 1080 x 1920

  // The globals are static, so they are cleared first: a value found below can then only come from
  // the light being added.
  engine::ShaderGlobals::Reset();
  auto& light = engine::GameObject::Create("Light")->AddComponent<FakeLight>();
  bool found = false;
  engine::ShaderGlobals::Get("_shadowDir", &found);
  EXPECT_TRUE(found);
  light.shadowHight = 0.25f;
  Frames(1);
  EXPECT_FLOAT_EQ(engine::ShaderGlobals::Get("_shadowHight").x, 0.25f);
  engine::ShaderGlobals::Reset();
}

TEST_F(CameraTest, AFixedPoseFollowerSitsBehindItsTargetAndARotatorSpins) {
  target->GetTransform().SetPosition({1.f, 0.f, 0.f});
  engine::GameObject* object = engine::GameObject::Create("Follower");
  // Kept inactive until Target and PosFix are set, because activation places the follower at once:
  // z is checked as -5 before any frame runs.
  object->SetActive(false);
  auto& follower = object->AddComponent<CamCtr>();
  follower.Target = target;
  follower.PosFix = {0.f, 2.f, -5.f};
  object->SetActive(true);
  EXPECT_NEAR(object->GetTransform().Position().z, -5.f, 1e-4f);
  EXPECT_NEAR(object->GetTransform().Position().y, 2.f, 1e-4f);
  target->GetTransform().SetPosition({1.f, 0.f, 10.f});
  Frames(1);
  // The new goal is 10 - 5 = 5, so a smooth follower is still short of it after one frame.
  const float z = object->GetTransform().Position().z;
  EXPECT_GT(z, -5.f);
  EXPECT_LT(z, 5.f);

  auto& spinner = engine::GameObject::Create("Spinner")->AddComponent<Rotate>();
  Frames(9);  // 0.3 s at 100 degrees a second
  EXPECT_NEAR(spinner.GetTransform().LocalRotation().EulerAngles().y, 30.f, 0.1f);
}

}  // namespace
}  // namespace vornel
