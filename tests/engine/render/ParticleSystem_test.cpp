/*
 * Steps particle emitters by hand and checks how many particles live, where they fly, how they are
 * drawn and which fields are refused. Emitters are configured from JSON, so field parsing is
 * exercised along the way. Time passes only through Simulate, which lets a test choose exact step
 * lengths and predict counts and positions. The scene and the screen size are static, so the
 * fixture resets them around the tests.
 */
#include "engine/render/ParticleSystem.h"

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/SceneDrawer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/FieldContext.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/services/Screen.h"

namespace engine {
namespace {

using Json = nlohmann::ordered_json;

class ParticleSystemTest : public ::testing::Test {
 protected:
  ParticleSystemTest() { SceneManager::Reset(); }
  ~ParticleSystemTest() override {
    SceneManager::Reset();
    Screen::Reset();
  }
  // Fields are read before Play, so emission starts with the parsed values. The scene owns the
  // object, and the reference holds until the scene is reset.
  ParticleSystem& Make(const char* fields) {
    GameObject* go = GameObject::Create("fx");
    auto& ps = go->AddComponent<ParticleSystem>();
    ps.Deserialize(Json::parse(fields), FieldContext());
    ps.Play();
    return ps;
  }
};

TEST_F(ParticleSystemTest, BurstsAndARateEmitOverTheDurationThenLivesRunOut) {
  // Bursts are pairs of time and count. Equal lifetime ends give every particle exactly 2 s, so
  // the counts do not depend on chance.
  auto& ps = Make(R"({"duration": 1, "rate": 10, "bursts": [[0, 5], [0.75, 3]],
                      "lifetime": [2, 2], "speed": 0})");
  ps.Simulate(0.5f);
  EXPECT_EQ(ps.Particles().size(), 10u) << "the burst at 0 and 0.5 s of 10 a second";
  ps.Simulate(0.5f);
  EXPECT_EQ(ps.Particles().size(), 18u) << "the burst at 0.75 s and five more";
  EXPECT_FALSE(ps.IsEmitting()) << "a one-second emitter that does not loop stops";
  EXPECT_TRUE(ps.IsAlive());
  ps.Simulate(1.2f);
  EXPECT_EQ(ps.Particles().size(), 18u) << "born at the end of a step, the first are 1.7 s old";
  ps.Simulate(0.5f);
  EXPECT_EQ(ps.Particles().size(), 8u) << "the first ten died at 2 s of age";
  // The last eight were 1.7 s old and now pass 2 s. With emission over and no particle left, the
  // system is no longer alive.
  ps.Simulate(1.f);
  EXPECT_FALSE(ps.IsAlive());
}

TEST_F(ParticleSystemTest, LoopingRepeatsItsBurstsAndClearStartsFresh) {
  auto& ps = Make(R"({"duration": 0.5, "loop": true, "bursts": [[0, 4]], "lifetime": 10,
                      "maxParticles": 10})");
  // Ten steps make one second, or two loops of 0.5 s with 4 particles each. The 10 s lifetime
  // outlasts the test, so the next second would reach 16 without the cap.
  for (int i = 0; i < 10; ++i) ps.Simulate(0.1f);
  EXPECT_EQ(ps.Particles().size(), 8u) << "one burst per half second";
  for (int i = 0; i < 10; ++i) ps.Simulate(0.1f);
  EXPECT_EQ(ps.Particles().size(), 10u) << "capped at maxParticles";
  ps.Clear();
  EXPECT_TRUE(ps.Particles().empty());
  EXPECT_TRUE(ps.IsEmitting());
  // The burst at time 0 fires again within this short step, which shows that Clear restarts the
  // cycle as well as removing particles.
  ps.Simulate(0.05f);
  EXPECT_EQ(ps.Particles().size(), 4u);
}

TEST_F(ParticleSystemTest, ParticlesFlyAtTheirAngleFallAndFollowTheFacing) {
  struct Case {
    const char* fields;
    float yaw;      // the emitter's turn about y (180: facing left)
    Vec3 after;     // world position after 0.5 s
  };
  // Angle 0 flies along +z and 90 straight up; a yaw of 180 turns +z into -z in both local and
  // world space. With gravity, 0.5 s gives 2 * 0.5 - 4 * 0.5 * 0.5 / 2 = 0.5. The tolerance is
  // tight enough that moving by only the old or only the new velocity in each quarter-second step
  // would fail, giving 0.75 or 0.25.
  const Case cases[] = {
      {R"({"bursts": [[0, 1]], "speed": 2, "angle": 0, "spread": 0, "lifetime": 5})", 0.f,
       {0.f, 0.f, 1.f}},
      {R"({"bursts": [[0, 1]], "speed": 2, "angle": 90, "spread": 0, "lifetime": 5,
           "gravity": 4})", 0.f, {0.f, 0.5f, 0.f}},
      {R"({"bursts": [[0, 1]], "speed": 2, "angle": 0, "spread": 0, "lifetime": 5,
           "worldSpace": true})", 180.f, {0.f, 0.f, -1.f}},
      {R"({"bursts": [[0, 1]], "speed": 2, "angle": 0, "spread": 0, "lifetime": 5})", 180.f,
       {0.f, 0.f, -1.f}},
  };
  for (const Case& c : cases) {
    auto& ps = Make(c.fields);
    ps.GetTransform().SetLocalEulerAngles({0.f, c.yaw, 0.f});
    // Particles are born at the end of a step, so this tiny one creates the particle without
    // moving it, and the next two steps move it for exactly 0.5 s. The yaw is set first because a
    // world-space particle takes its direction at birth.
    ps.Simulate(1e-6f);  // emits
    ps.Simulate(0.25f);
    ps.Simulate(0.25f);
    ASSERT_EQ(ps.Particles().size(), 1u) << c.fields;
    const Vec3 at = ps.WorldPosition(ps.Particles()[0]);
    EXPECT_NEAR(at.y, c.after.y, 1e-4f) << c.fields;
    EXPECT_NEAR(at.z, c.after.z, 1e-4f) << c.fields;
  }
}

TEST_F(ParticleSystemTest, RadialParticlesLeaveTheCircleOrGatherIntoIt) {
  for (const float speed : {1.f, -1.f}) {
    auto& ps = Make(speed > 0 ? R"({"bursts": [[0, 20]], "shape": "circle", "radius": 1,
                                   "radial": true, "speed": 1, "spread": 0, "lifetime": 5})"
                              : R"({"bursts": [[0, 20]], "shape": "circle", "radius": 1,
                                   "radial": true, "speed": -1, "spread": 0, "lifetime": 5})");
    ps.Simulate(1e-6f);
    std::vector<float> before;
    for (const auto& p : ps.Particles()) before.push_back(p.position.Length());
    ps.Simulate(0.1f);
    // Matching by index works because one burst makes all 20 particles and none dies within 0.1 s,
    // so the list stays the same.
    for (std::size_t i = 0; i < before.size(); ++i) {
      const float after = ps.Particles()[i].position.Length();
      EXPECT_NEAR(after - before[i], 0.1f * speed, 1e-3f) << "particle " << i;
    }
  }
}

TEST_F(ParticleSystemTest, DrawsWithTheWorldInSortingOrder) {
  NullRenderer renderer(1000, 1000, [](std::string_view) -> std::optional<std::vector<std::uint8_t>> {
    return std::vector<std::uint8_t>{1};
  });
  Screen::SetSize({1000.f, 1000.f});
  GameObject* cam = GameObject::Create("Main Camera");
  // Half the view height is 5 units, so 1000 px cover 10 units and a particle of size 0.5 is 50 px
  // wide.
  cam->AddComponent<Camera>().orthographicSize = 5.f;
  auto& ps = Make(R"({"bursts": [[0, 3]], "speed": 0, "lifetime": 1, "size": 0.5,
                      "sortingOrder": 5, "sprite": "FX/dot", "randomRotation": false})");
  // Created after the emitter, so it can come first only through its lower sorting order.
  GameObject* back = GameObject::Create("backdrop");
  auto& sr = back->AddComponent<SpriteRenderer>();
  sr.SetSpritePath("Map/sky");
  sr.sortingOrder = -5;
  ps.Simulate(0.1f);
  SceneDrawer drawer;
  drawer.DrawFrame(renderer);
  const auto& frame = renderer.LastFrame();
  ASSERT_EQ(frame.size(), 4u);
  EXPECT_EQ(frame[0].source, &sr) << "the backdrop first";
  for (int i = 1; i < 4; ++i) {
    EXPECT_EQ(frame[i].source, &ps);
    EXPECT_NEAR(frame[i].rect.w, 50.f, 0.5f) << "0.5 units at 100 px a unit";
  }
}

TEST_F(ParticleSystemTest, BadFieldsAreNamed) {
  struct Case {
    const char* fields;
    const char* field;
  };
  // One fault for each case: an unknown shape, a burst count that is not a number, a lifetime
  // range with its minimum above its maximum, and a duration of zero.
  for (const Case c : {Case{R"({"shape": "cube"})", "shape"},
                       Case{R"({"bursts": [[0, "many"]]})", "bursts"},
                       Case{R"({"lifetime": [1, 0.5]})", "lifetime"},
                       Case{R"({"duration": 0})", "duration"}}) {
    GameObject* go = GameObject::Create("fx");
    auto& ps = go->AddComponent<ParticleSystem>();
    try {
      ps.Deserialize(Json::parse(c.fields), FieldContext());
      ADD_FAILURE() << "accepted " << c.fields;
    } catch (const FieldError& e) {
      EXPECT_EQ(e.Field(), c.field);
    }
  }
}

}  // namespace
}  // namespace engine
