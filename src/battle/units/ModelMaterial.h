#pragma once

#include <string>

namespace engine {
class GameObject;
}

namespace vornel {

// The look of a stronger build of a model (ModelCfg.Material): a material asset
// {"type": "material", "tint": [r, g, b, a]} whose tint multiplies the colour of every sprite
// of the model, so an elite or a boss stands apart from the minions of its kind.
class ModelMaterial {
 public:
  // Tints the sprites under `model`. An empty path changes nothing; a missing or broken
  // material logs an error naming the path and the member, and changes nothing.
  static bool Apply(engine::GameObject& model, const std::string& assetPath);
};

}  // namespace vornel
