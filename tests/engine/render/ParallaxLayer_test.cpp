/*
 * Checks that a parallax layer moves along world z by its factor times the camera's distance past
 * the parent block. One camera and one block serve all cases; each case adds its own layer, then
 * moves the camera and calls Apply by hand.
 */
#include "engine/render/ParallaxLayer.h"

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/scene/FieldContext.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

TEST(ParallaxLayer, FartherLayersFollowTheCameraMoreAndFasterOnesLess) {
  SceneManager::Reset();
  GameObject* cam = GameObject::Create("Main Camera");
  cam->AddComponent<Camera>();
  GameObject* block = GameObject::Create("block");
  block->GetTransform().SetLocalPosition({0.f, 0.f, 24.f});
  struct Case {
    float factor;
    float expected;  // layer world z with the camera at z 34 (10 past the block's centre)
  };
  // The layer rests at 24 + 1 = 25, and the camera ends 10 past the block: factor 0.8 gives 25 + 8
  // = 33, and -0.2 gives 25 - 2 = 23.
  for (const Case c : {Case{0.f, 25.f}, Case{0.8f, 33.f}, Case{-0.2f, 23.f}}) {
    GameObject* layer = GameObject::Create("layer");
    layer->SetParent(block, false);
    layer->GetTransform().SetLocalPosition({5.f, 1.f, 1.f});
    auto& p = layer->AddComponent<ParallaxLayer>();
    p.factor = c.factor;
    // Level with the block the distance is zero, so the factor must not matter.
    cam->GetTransform().SetLocalPosition({-10.f, 2.f, 24.f});
    p.Apply();
    EXPECT_FLOAT_EQ(layer->GetTransform().Position().z, 25.f) << "level with the block: as placed";
    cam->GetTransform().SetLocalPosition({-10.f, 2.f, 34.f});
    p.Apply();
    EXPECT_FLOAT_EQ(layer->GetTransform().Position().z, c.expected) << c.factor;
    EXPECT_FLOAT_EQ(layer->GetTransform().Position().y, 1.f);
  }
  GameObject* bad = GameObject::Create("bad");
  auto& p = bad->AddComponent<ParallaxLayer>();
  // A factor of 1 is refused while the fields are read.
  EXPECT_THROW(p.Deserialize(nlohmann::ordered_json::parse(R"({"factor": 1})"), FieldContext()),
               FieldError);
  SceneManager::Reset();
}

}  // namespace
}  // namespace engine
