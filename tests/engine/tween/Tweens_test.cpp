/*
 * Checks tweens by stepping the application and reading the animated values. Each step advances
 * time by 0.1 s, so a 0.4 s tween is halfway after two steps; the expected numbers depend on that.
 * A tween is started by a static call, shaped by chained setters, and followed through the
 * returned reference, which turns inactive once the tween ends.
 */
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneFixture.h"

namespace {

using engine::GameObject;
using engine::Tweens;
using engine::Vec2;
using engine::Vec3;

class TweensTest : public engine::testing::SceneTest {
 protected:
  // The transform reference below is initialised from this pointer, so the declaration order must
  // stay.
  GameObject* object = GameObject::Create("o");
  engine::Transform& t = object->GetTransform();
};

TEST_F(TweensTest, AMoveEasesToItsEndAndCompletesOnce) {
  int completions = 0;
  auto ref = Tweens::Move(t, {10, 0, 0}, 0.4f).OnComplete([&] { ++completions; });
  ASSERT_TRUE(app.Step());
  ASSERT_TRUE(app.Step());  // halfway: OutQuad is at 3/4
  // OutQuad gives 1 - (1 - 0.5)^2 = 0.75 at half time, hence 7.5 of 10.
  EXPECT_NEAR(t.LocalPosition().x, 7.5f, 1e-3f);
  // Two of these steps finish the move; the other two would reveal a second completion call.
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(app.Step());
  EXPECT_EQ(t.LocalPosition(), (Vec3{10, 0, 0}));
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(ref.IsActive());
}

TEST_F(TweensTest, EasesAndDelaysShapeTheCurve) {
  struct Case {
    engine::Ease ease;
    float delay;
    float afterTwoFrames;  // of a 0..1 float over 0.4 s
  };
  // After 0.2 s of 0.4 s the curves give 0.5, 0.5^2 = 0.25 and 0.75. With a delay of 0.1 s only
  // 0.1 s has counted, so the linear value is 0.25.
  const Case cases[] = {
      {engine::Ease::Linear, 0.0f, 0.5f},
      {engine::Ease::InQuad, 0.0f, 0.25f},
      {engine::Ease::OutQuad, 0.0f, 0.75f},
      {engine::Ease::Linear, 0.1f, 0.25f},
  };
  for (const Case& c : cases) {
    float value = -1.0f;
    Tweens::Float(*object, 0.0f, 1.0f, 0.4f, [&](float v) { value = v; })
        .SetEase(c.ease)
        .SetDelay(c.delay);
    ASSERT_TRUE(app.Step());
    ASSERT_TRUE(app.Step());
    EXPECT_NEAR(value, c.afterTwoFrames, 1e-4f) << static_cast<int>(c.ease) << " delay " << c.delay;
    // The unfinished tween's setter refers to this iteration's local value, so it must be dropped
    // before that variable goes out of scope.
    Tweens::Reset();
  }
}

TEST_F(TweensTest, RetargetHeadsForTheNewEndInTheTimeLeft) {
  auto ref = Tweens::Move(t, {10, 0, 0}, 0.4f).SetEase(engine::Ease::Linear);
  ASSERT_TRUE(app.Step());
  ASSERT_TRUE(app.Step());
  ASSERT_NEAR(t.LocalPosition().x, 5.0f, 1e-3f);
  // The new path starts at the current 5 and keeps the remaining 0.2 s rather than beginning
  // another 0.4 s.
  ASSERT_TRUE(ref.Retarget({-5, 0, 0}));
  ASSERT_TRUE(app.Step());
  EXPECT_NEAR(t.LocalPosition().x, 0.0f, 1e-3f) << "halfway from 5 to -5 in the 0.2 s left";
  ASSERT_TRUE(app.Step());
  EXPECT_EQ(t.LocalPosition(), (Vec3{-5, 0, 0}));
  EXPECT_FALSE(ref.IsActive());
  EXPECT_FALSE(ref.Retarget({1, 1, 1})) << "a finished tween cannot be retargeted";
}

TEST_F(TweensTest, KillStopsWhereItIsOrJumpsToTheEnd) {
  struct Case {
    bool complete;
    float expectedX;
    int expectedCompletions;
  };
  for (const Case c : {Case{false, 5.0f, 0}, Case{true, 10.0f, 1}}) {
    // Both cases share one transform, so the position left by the previous case is cleared first.
    t.SetLocalPosition({});
    int completions = 0;
    auto ref = Tweens::Move(t, {10, 0, 0}, 0.4f).SetEase(engine::Ease::Linear).OnComplete([&] {
      ++completions;
    });
    ASSERT_TRUE(app.Step());
    ASSERT_TRUE(app.Step());
    // Without completion the value stays at 5 and no callback runs; with it the value jumps to 10
    // and the callback runs once.
    ref.Kill(c.complete);
    ASSERT_TRUE(app.Step());
    EXPECT_NEAR(t.LocalPosition().x, c.expectedX, 1e-3f) << "complete=" << c.complete;
    EXPECT_EQ(completions, c.expectedCompletions);
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
  }
}

TEST_F(TweensTest, TweensOfDestroyedObjectsEndSilently) {
  int completions = 0;
  Tweens::Scale(t, {2, 2, 2}, 0.3f).OnComplete([&] { ++completions; });
  ASSERT_TRUE(app.Step());
  // The tween is destroyed along with its target halfway through, and the callback must stay
  // silent, so code waiting for it cannot rely on it in this case.
  engine::Object::Destroy(object);
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(app.Step());
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(TweensTest, ScreenElementsTweenTheirLayout) {
  GameObject* ui = GameObject::CreateUI("ui");
  auto& rt = *ui->GetRectTransform();
  // Several tweens run side by side on one element, each driving its own property. They need two
  // steps, and the end values are compared exactly because the last update must land on the target
  // itself.
  Tweens::AnchorPos(rt, {100, 50}, 0.2f);
  Tweens::SizeDelta(rt, {10, 20}, 0.2f);
  Tweens::AnchorMin(rt, {0, 0}, 0.2f);
  Tweens::AnchorMax(rt, {1, 1}, 0.2f);
  Tweens::Pivot(rt, {0, 1}, 0.2f);
  float alpha = 1.0f;
  Tweens::Fade(
      *ui, [&] { return alpha; }, [&](float a) { alpha = a; }, 0.0f, 0.2f);
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(app.Step());
  EXPECT_EQ(rt.AnchoredPosition(), (Vec2{100, 50}));
  EXPECT_EQ(rt.SizeDelta(), (Vec2{10, 20}));
  EXPECT_EQ(rt.AnchorMin(), (Vec2{0, 0}));
  EXPECT_EQ(rt.AnchorMax(), (Vec2{1, 1}));
  EXPECT_EQ(rt.Pivot(), (Vec2{0, 1}));
  EXPECT_EQ(alpha, 0.0f);
}

TEST_F(TweensTest, UnscaledTweensIgnoreTheTimeScale) {
  // At scale 0 ordinary tweens stand still, so only the one marked unscaled can reach its end.
  engine::Time::SetTimeScale(0.0f);
  Tweens::Move(t, {1, 0, 0}, 0.2f).SetUnscaled();
  GameObject* other = GameObject::Create("other");
  Tweens::Move(other->GetTransform(), {1, 0, 0}, 0.2f);
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(app.Step());
  EXPECT_EQ(t.LocalPosition(), (Vec3{1, 0, 0}));
  EXPECT_EQ(other->GetTransform().LocalPosition(), (Vec3{0, 0, 0}));
}

}  // namespace
