/*
 * Checks how a logic position and facing, held as integers in thousandths of a scene unit, reach
 * the drawn transform of a scene object. The fixture creates an object whose logic component reads
 * a hand-set clock. A test sets the frame, writes through lt(), calls UpdateAt and then reads the
 * drawn position or facing. The frame must be set before a write, because the write is tied to the
 * clock's current frame and interpolation depends on that frame.
 */
#include "math/LogicTransform.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "math/LogicGameObject.h"

namespace vornel {
namespace {

// Frame number and interpolation factor are plain fields, so a test can place an update at an
// exact point within a logic frame.
class FakeClock : public ILogicClock {
 public:
  int frame = 0;
  float t = 0.0f;
  int LogicFrameCount() const override { return frame; }
  float RenderUpdateInterpolation() const override { return t; }
};

class LogicTransformTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::SceneManager::Reset();
    object = engine::GameObject::Create("role");
    // The component is given the address of the fixture's clock. TearDown resets the scene while
    // that member is still alive, so the clock has to stay a fixture member or otherwise outlive
    // the object.
    logic = &object->AddComponent<LogicGameObject>(&clock);
  }
  void TearDown() override { engine::SceneManager::Reset(); }

  LogicTransform& lt() { return logic->transform(); }
  engine::Vec3 Drawn() const { return object->GetTransform().Position(); }
  // Facing is read as the local +z axis turned by the drawn rotation, so an unrotated object faces
  // (0, 0, 1).
  engine::Vec3 DrawnFacing() const { return object->GetTransform().Rotation().Rotate({0, 0, 1}); }
  // The clock is set first because Update takes both the frame and the interpolation factor from
  // it.
  void UpdateAt(int frame, float t) {
    clock.frame = frame;
    clock.t = t;
    lt().Update();
  }

  FakeClock clock;
  engine::GameObject* object = nullptr;
  LogicGameObject* logic = nullptr;
};

void ExpectNear(const engine::Vec3& actual, const engine::Vec3& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// The second write in frame 2 moves the end to 4000 but leaves the start at 1000, the value before
// the frame. At t = 0.5 x is therefore 1 + 0.5 * 3 = 2.5; a start taken from the first write would
// give 3.0.
TEST_F(LogicTransformTest, TwoWritesInOneFrameInterpolateFromBeforeTheFirst) {
  clock.frame = 1;
  lt().position(VInt3(1000, 0, 0));
  clock.frame = 2;
  lt().position(VInt3(2000, 0, 500));
  lt().position(VInt3(4000, 0, 1000));
  EXPECT_EQ(lt().position(), VInt3(4000, 0, 1000));
  const std::pair<float, engine::Vec3> steps[] = {
      {0.0f, {1.0f, 0, 0}}, {0.5f, {2.5f, 0, 0.5f}}, {1.0f, {4.0f, 0, 1.0f}}};
  for (const auto& [t, expected] : steps) {
    SCOPED_TRACE(t);
    UpdateAt(2, t);
    ExpectNear(Drawn(), expected);
  }
}

TEST_F(LogicTransformTest, SnapsInTheNextFrameThenLeavesTheObjectAlone) {
  clock.frame = 7;
  lt().position(VInt3(0, 0, 0));
  clock.frame = 8;
  lt().position(VInt3(3000, 1000, 0));
  UpdateAt(8, 0.25f);
  ExpectNear(Drawn(), {0.75f, 0.25f, 0});
  UpdateAt(9, 0.1f);  // whatever the interpolation, the value itself
  ExpectNear(Drawn(), {3.0f, 1.0f, 0});
  // Moving the drawn object by hand shows whether Update still writes: after the snap in frame 9
  // it must not, so -5 survives frame 10.
  object->GetTransform().SetPosition({-5.0f, 0, 0});
  UpdateAt(10, 0.5f);
  ExpectNear(Drawn(), {-5.0f, 0, 0});
}

TEST_F(LogicTransformTest, SetPositionInOneFrameMovesOnlyTheEnd) {
  clock.frame = 3;
  lt().position(VInt3(1000, 0, 0));
  clock.frame = 4;
  lt().position(VInt3(2000, 0, 0));
  // The start stays at 1000 and the end becomes 3000, so halfway is 2.0.
  lt().SetPositionInOneFrame(VInt3(3000, 0, 0));
  UpdateAt(4, 0.5f);
  ExpectNear(Drawn(), {2.0f, 0, 0});
  // Outside the frame of a change it does not start an interpolation.
  clock.frame = 20;
  lt().SetPositionInOneFrame(VInt3(9000, 0, 0));
  // Frame 4 is still the recorded change, although the clock now reads 20.
  EXPECT_EQ(lt().posLogicFrame, 4);
}

TEST_F(LogicTransformTest, FacingIsHorizontalAndAThousandLong) {
  // Height is dropped and the rest scaled to length 1000: (3000, 4000) has length 5000 and becomes
  // (600, 800). Input with no horizontal part falls back to forward.
  const std::pair<VInt3, VInt3> cases[] = {
      {{0, 1000, 0}, VInt3::forward},     {{0, 0, 0}, VInt3::forward},
      {{3000, 500, 4000}, {600, 0, 800}}, {{0, 0, -5}, {0, 0, -1000}},
      {{-7, 3, 0}, {-1000, 0, 0}},
  };
  for (const auto& [in, expected] : cases) {
    lt().forward(in);
    EXPECT_EQ(lt().forward(), expected) << in.x << "," << in.y << "," << in.z;
  }
}

TEST_F(LogicTransformTest, FacingInterpolatesOnlyDuringItsFrame) {
  clock.frame = 3;
  lt().forward(VInt3(1000, 0, 0));
  UpdateAt(3, 0.5f);  // halfway between +z and +x
  ExpectNear(DrawnFacing(), {std::sqrt(0.5f), 0, std::sqrt(0.5f)});
  // Position would snap to its end value in the next frame; facing keeps the last drawn pose until
  // another update within a frame of change.
  UpdateAt(4, 0.9f);  // no catch-up step for facing
  ExpectNear(DrawnFacing(), {std::sqrt(0.5f), 0, std::sqrt(0.5f)});
  clock.frame = 5;
  lt().forward(VInt3(0, 0, 1000));
  UpdateAt(5, 1.0f);
  ExpectNear(DrawnFacing(), {0, 0, 1.0f});
}

TEST_F(LogicTransformTest, OppositeFacingsMeetAtForwardHalfway) {
  clock.frame = 2;
  lt().forward(VInt3(0, 0, -1000));  // from +z to -z: the midpoint is zero
  UpdateAt(2, 0.5f);
  ExpectNear(DrawnFacing(), {0, 0, 1.0f});
  UpdateAt(2, 1.0f);
  ExpectNear(DrawnFacing(), {0, 0, -1.0f});
}

// Position keeps the start from before the frame, but here the second write starts from the first:
// at t = 0 the object faces -x, not the initial +z.
TEST_F(LogicTransformTest, SecondFacingWriteInAFrameStartsFromTheFirst) {
  clock.frame = 6;
  lt().forward(VInt3(-1000, 0, 0));
  lt().forward(VInt3(1000, 0, 0));
  UpdateAt(6, 0.0f);
  ExpectNear(DrawnFacing(), {-1.0f, 0, 0});
}

TEST_F(LogicTransformTest, LookAtFacesTheOtherPosition) {
  engine::GameObject* other = engine::GameObject::Create("enemy");
  LogicGameObject& target = other->AddComponent<LogicGameObject>(&clock);
  lt().position(VInt3(1000, 0, 1000));
  target.transform().position(VInt3(4000, 2000, 5000));
  lt().LookAt(target.transform());
  // The offset to the target is (3000, 2000, 4000); without its height it scales to (600, 0, 800).
  EXPECT_EQ(lt().forward(), VInt3(600, 0, 800));
}

TEST_F(LogicTransformTest, ResetPlacesTheObjectAndStopsInterpolation) {
  clock.frame = 4;
  lt().position(VInt3(2000, 0, -1000));
  lt().forward(VInt3(-1000, 0, 0));
  EXPECT_TRUE(lt().IsChanged());
  // Reset draws the logic values at once and sets both change frames to -1, so neither frame 4 nor
  // the catch-up in frame 5 matches later.
  lt().Reset();
  EXPECT_EQ(lt().posLogicFrame, -1);
  EXPECT_EQ(lt().rotLogicFrame, -1);
  EXPECT_FALSE(lt().IsChanged());
  ExpectNear(Drawn(), {2.0f, 0, -1.0f});
  ExpectNear(DrawnFacing(), {-1.0f, 0, 0});
  object->GetTransform().SetPosition({0, 0, 0});
  UpdateAt(4, 0.5f);
  UpdateAt(5, 0.5f);
  ExpectNear(Drawn(), {0, 0, 0});
  ExpectNear(DrawnFacing(), {-1.0f, 0, 0});
}

TEST_F(LogicTransformTest, IsChangedOnlyInTheFrameOfTheChange) {
  clock.frame = 10;
  EXPECT_FALSE(lt().IsChanged());
  lt().forward(VInt3(1000, 0, 0));
  EXPECT_TRUE(lt().IsChanged());
  clock.frame = 11;
  EXPECT_FALSE(lt().IsChanged());
  // Either kind of write counts as a change, here a position after the earlier facing.
  lt().position(VInt3(1, 2, 3));
  EXPECT_TRUE(lt().IsChanged());
}

// With no clock there is no frame to interpolate over, so the full value is drawn.
TEST_F(LogicTransformTest, WithoutAClockChangesShowAtOnce) {
  engine::GameObject* loose = engine::GameObject::Create("prop");
  LogicTransform& t = loose->AddComponent<LogicGameObject>().transform();
  t.position(VInt3(5000, 0, 0));
  t.Update();
  ExpectNear(loose->GetTransform().Position(), {5.0f, 0, 0});
}

TEST_F(LogicTransformTest, PassesSceneCallsToTheDrawnObject) {
  engine::GameObject* node = engine::GameObject::Create("Node");
  engine::GameObject* child = engine::GameObject::Create("Body", object);
  lt().localScale({2.0f, 2.0f, 2.0f});
  EXPECT_EQ(object->GetTransform().LocalScale(), (engine::Vec3{2.0f, 2.0f, 2.0f}));
  EXPECT_EQ(lt().localScale(), (engine::Vec3{2.0f, 2.0f, 2.0f}));
  EXPECT_TRUE(lt().SetParent(node));
  EXPECT_EQ(lt().parent(), node);
  EXPECT_EQ(lt().GetChild(0), child);
  EXPECT_EQ(lt().GetChild(1), nullptr);
  EXPECT_EQ(lt().GetComponent<LogicGameObject>(), logic);
  EXPECT_EQ(&lt().gameObject(), logic);
  EXPECT_EQ(&lt().gameObjectSrc(), object);
  // The logic component and the scene object must expose the very same transform, so the addresses
  // are compared.
  EXPECT_EQ(&logic->transformSrc(), &object->GetTransform());
}

}  // namespace
}  // namespace vornel
