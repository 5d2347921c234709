/*
 * Checks that applying a material multiplies its tint into the sprites below a model, children
 * included, and that a refused material changes nothing. An empty path, a malformed tint and a
 * missing file are tried first on the same sprite, so one colour check covers all three before the
 * valid material is applied.
 */
#include "battle/units/ModelMaterial.h"

#include <gtest/gtest.h>

#include "data/assets/AssetTestTree.h"
#include "engine/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/SceneManager.h"

namespace vornel {
namespace {

TEST(ModelMaterial, TintsEverySpriteOfTheModelAndNamesABrokenMaterial) {
  test::AssetTestTree tree("model_material");
  tree.Write("Materials/Elite.json", R"({"type": "material", "tint": [1, 0.5, 0.25, 1]})");
  tree.Write("Materials/Bad.json", R"({"type": "material", "tint": [1, 2]})");
  tree.BuildAndLoad();
  {
    engine::GameObject* model = engine::GameObject::Create("model");
    engine::GameObject* arm = engine::GameObject::Create("arm");
    arm->SetParent(model);
    auto& sprite = arm->AddComponent<engine::SpriteRenderer>();
    sprite.color = {0.8f, 0.8f, 0.8f, 1.f};
    engine::LogCapture capture;
    EXPECT_FALSE(ModelMaterial::Apply(*model, ""));
    EXPECT_FALSE(ModelMaterial::Apply(*model, "Materials/Bad"));
    EXPECT_TRUE(capture.ContainsFragment("Materials/Bad: /tint: expected [r, g, b, a]"));
    EXPECT_FALSE(ModelMaterial::Apply(*model, "Materials/Gone"));
    EXPECT_TRUE(capture.ContainsFragment("Materials/Gone: material not found"));
    EXPECT_EQ(sprite.color, (engine::Color{0.8f, 0.8f, 0.8f, 1.f})) << "unchanged so far";
    EXPECT_TRUE(ModelMaterial::Apply(*model, "Materials/Elite"));
    // The tint is multiplied in, not assigned: 0.8 x 0.5 = 0.4 for green and 0.8 x 0.25 = 0.2 for
    // blue.
    EXPECT_FLOAT_EQ(sprite.color.g, 0.4f);
    EXPECT_FLOAT_EQ(sprite.color.b, 0.2f);
  }
  engine::SceneManager::Reset();
  engine::Lifecycle::Reset();
}

}  // namespace
}  // namespace vornel
