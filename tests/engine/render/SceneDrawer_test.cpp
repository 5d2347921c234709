#include "engine/render/SceneDrawer.h"

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/Screen.h"

namespace engine {
namespace {

class SceneDrawerTest : public ::testing::Test {
 protected:
  SceneDrawerTest()
      : renderer(1000, 1000, [](std::string_view) -> std::optional<std::vector<std::uint8_t>> {
          return std::vector<std::uint8_t>{1};  // any bytes: a 64×64 null texture
        }) {
    SceneManager::Reset();
    Screen::SetSize({1000.f, 1000.f});
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    camera = &cam->AddComponent<Camera>();
    camera->orthographicSize = 5.f;  // 100 px per world unit on a 1000 px screen
  }
  ~SceneDrawerTest() override {
    SceneManager::Reset();
    Screen::Reset();
  }
  SpriteRenderer* MakeSprite(const std::string& name, Vec3 at, int order = 0) {
    GameObject* go = GameObject::Create(name);
    go->GetTransform().SetLocalPosition(at);
    auto& sr = go->AddComponent<SpriteRenderer>();
    sr.SetSpritePath("Role/" + name);
    sr.sortingOrder = order;
    return &sr;
  }
  NullRenderer renderer;
  Camera* camera = nullptr;
  SceneDrawer drawer;
};

TEST_F(SceneDrawerTest, ProjectsTheSideViewAroundTheCamera) {
  camera->GetTransform().SetLocalPosition({0.f, 1.f, 2.f});
  MakeSprite("Hero", {0.f, 1.f, 3.f});  // one unit right of the camera, same height
  drawer.DrawFrame(renderer);
  ASSERT_EQ(renderer.LastFrame().size(), 1u);
  // 64 px image at 100 px per unit: 0.64 units = 64 screen px, centred at x 600, y 500.
  EXPECT_EQ(renderer.LastFrame()[0].rect, (PixelRect{568.f, 468.f, 64.f, 64.f}));
  const Vec3 p = camera->WorldToScreenPoint({0.f, 3.f, 2.f});
  EXPECT_FLOAT_EQ(p.x, 500.f);
  EXPECT_FLOAT_EQ(p.y, 700.f);  // UI space is y up
  const Vec3 back = camera->ScreenToWorldPoint(p);
  EXPECT_FLOAT_EQ(back.y, 3.f);
  EXPECT_FLOAT_EQ(back.z, 2.f);
}

TEST_F(SceneDrawerTest, OrdersBySortingOrderThenFarthestFirst) {
  MakeSprite("Near", {0.f, 0.f, 0.f});
  MakeSprite("Far", {5.f, 0.f, 0.f});
  MakeSprite("Front", {9.f, 0.f, 0.f}, 1);
  MakeSprite("Hidden", {0.f, 0.f, 0.f})->GetGameObject().SetActive(false);
  drawer.DrawFrame(renderer);
  std::vector<std::string> names;
  for (SpriteRenderer* s : drawer.LastSprites()) names.push_back(s->GetGameObject().Name());
  EXPECT_EQ(names, (std::vector<std::string>{"Far", "Near", "Front"}));
}

TEST_F(SceneDrawerTest, TheSpritesDrawnFollowEveryChangeBetweenFrames) {
  SpriteRenderer* a = MakeSprite("A", {0.f, 0.f, 0.f});
  SpriteRenderer* b = MakeSprite("B", {1.f, 0.f, 0.f});
  const auto drawn = [&] {
    drawer.DrawFrame(renderer);
    std::vector<std::string> names;
    for (SpriteRenderer* s : drawer.LastSprites()) names.push_back(s->GetGameObject().Name());
    return names;
  };
  EXPECT_EQ(drawn(), (std::vector<std::string>{"B", "A"}));
  a->GetGameObject().GetTransform().SetLocalPosition({2.f, 0.f, 0.f});  // farther now
  EXPECT_EQ(drawn(), (std::vector<std::string>{"A", "B"}));
  b->sortingOrder = -1;  // a field
  EXPECT_EQ(drawn(), (std::vector<std::string>{"B", "A"}));
  b->SetEnabled(false);
  EXPECT_EQ(drawn(), (std::vector<std::string>{"A"}));
  MakeSprite("C", {0.f, 0.f, 0.f});
  EXPECT_EQ(drawn(), (std::vector<std::string>{"A", "C"}));
  Object::Destroy(&a->GetGameObject());
  EXPECT_EQ(drawn(), (std::vector<std::string>{"C"}));  // marked: no longer drawn
}

TEST_F(SceneDrawerTest, SpritesWhollyOffScreenAreNotDrawn) {
  // The screen spans 10 world units around the camera; a 64 px sprite is 0.64 units wide.
  MakeSprite("Centre", {0.f, 0.f, 0.f});
  MakeSprite("EdgeRight", {0.f, 0.f, 5.2f});  // its left half still on screen
  MakeSprite("FarRight", {0.f, 0.f, 5.4f});
  MakeSprite("FarLeft", {0.f, 0.f, -6.f});
  MakeSprite("Above", {0.f, 5.4f, 0.f});
  MakeSprite("Below", {0.f, -5.4f, 0.f});
  drawer.DrawFrame(renderer);
  std::vector<std::string> names;
  for (SpriteRenderer* s : drawer.LastSprites()) names.push_back(s->GetGameObject().Name());
  EXPECT_EQ(names, (std::vector<std::string>{"Centre", "EdgeRight"}));
  EXPECT_EQ(renderer.LastFrame().size(), 2u);
  // The camera moves on and the scenery it reaches is drawn again.
  camera->GetTransform().SetLocalPosition({0.f, 0.f, 5.f});
  drawer.DrawFrame(renderer);
  names.clear();
  for (SpriteRenderer* s : drawer.LastSprites()) names.push_back(s->GetGameObject().Name());
  EXPECT_EQ(names, (std::vector<std::string>{"Centre", "EdgeRight", "FarRight"}));
}

TEST_F(SceneDrawerTest, ScaleAndParentsApplyAndNegativeScaleFlips) {
  GameObject* rig = GameObject::Create("Rig");
  rig->GetTransform().SetLocalScale({1.f, 2.f, -1.f});
  SpriteRenderer* arm = MakeSprite("Arm", {0.f, 0.f, 1.f});
  arm->GetGameObject().SetParent(rig, false);
  arm->pivot = {0.f, 0.f};
  Vec3 corners[4];
  ASSERT_TRUE(arm->WorldCorners(renderer, corners));
  // Mirrored across the screen: the image's left edge is at z -1, its right at -1.64.
  EXPECT_FLOAT_EQ(corners[0].z, -1.f);
  EXPECT_FLOAT_EQ(corners[1].z, -1.64f);
  EXPECT_FLOAT_EQ(corners[0].y, 1.28f);  // 0.64 high, scaled by 2
}

}  // namespace
}  // namespace engine
