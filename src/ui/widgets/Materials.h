#pragma once

#include <string>
#include <vector>

#include "engine/render/IRenderer.h"
#include "engine/scene/Behaviour.h"

namespace vornel {

// One named image material of the "System/Material" asset.
struct MaterialPair {
  std::string name;
  engine::ImageMaterial material = engine::ImageMaterial::Normal;
};

// The component of the "System/Material" asset: the image materials by name. Fields:
// {"pairs": [{"name": "Gray", "material": "Gray"}, ...]}; a material is "Gray", "Dark" or
// "None".
class Materials : public engine::Behaviour {
 public:
  std::vector<MaterialPair> pairs;

  void Deserialize(const nlohmann::ordered_json& fields,
                   const engine::FieldContext& context) override;
};

}  // namespace vornel
